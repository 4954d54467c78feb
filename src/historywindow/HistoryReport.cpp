#include "HistoryReport.h"

#include "AttemptTableModel.h"
#include "Look.h"
#include "SlotRateModel.h"

#include <QDateTime>
#include <QPrinter>
#include <QTextDocument>

namespace varn {

namespace {

// A model's table as the report prints it: its header row, then every row's shown texts.
QString tableHtml(const QAbstractItemModel &model)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    for (int column = 0; column < model.columnCount(); ++column)
        html += QStringLiteral("<th>%1</th>")
                    .arg(model.headerData(column, Qt::Horizontal, Qt::DisplayRole)
                             .toString()
                             .toHtmlEscaped());
    html += QStringLiteral("</tr>");
    for (int row = 0; row < model.rowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < model.columnCount(); ++column)
            html += QStringLiteral("<td>%1</td>")
                        .arg(model.data(model.index(row, column), Qt::DisplayRole)
                                 .toString()
                                 .toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

} // namespace

HistoryReport::HistoryReport(const QString &paperTitle, const AttemptTableModel &attempts,
                             const SlotRateModel &rates)
    : m_paperTitle(paperTitle), m_attempts(attempts), m_rates(rates)
{}

QString HistoryReport::html() const
{
    // One arg() for all three: a title holding "%2" stays as it is.
    return QStringLiteral("<h2>成績表</h2><p>問題: %1</p><p>%2回の記録（%3 現在）</p>")
               .arg(m_paperTitle.toHtmlEscaped(), QString::number(m_attempts.rowCount()),
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))) +
           tableHtml(m_attempts) + QStringLiteral("<h3>設問別の正答率（低い順）</h3>") +
           tableHtml(m_rates);
}

void HistoryReport::print(QPrinter &printer) const
{
    QTextDocument document;
    document.setDefaultFont(designFont(gothic, 9));
    document.setHtml(html());
    document.print(&printer);
}

} // namespace varn
