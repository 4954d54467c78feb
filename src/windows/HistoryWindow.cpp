#include "HistoryWindow.h"

namespace varn {

HistoryWindow::HistoryWindow(History &history, QWidget *parent)
    : QWidget(parent), m_history(history)
{
    setWindowTitle(QStringLiteral("成績の記録"));
    connect(&m_history, &History::changed, this, [this] { reload(); });
    reload();
}

void HistoryWindow::reload() {}

} // namespace varn
