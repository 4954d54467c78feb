#pragma once

#include <QString>
#include <QTextBrowser>

namespace varn {

// A read-only HTML view that runs no scripts, loads no resource from anywhere and never hands a
// link to another program.
class DocumentView : public QTextBrowser {
    Q_OBJECT
public:
    explicit DocumentView(QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;
};

// The question-text document as HTML, or a short notice when the file cannot be shown
// (missing, unreadable, empty, not text, or far larger than any paper).
QString readQuestionDocument(const QString &path);

inline constexpr qint64 maxQuestionDocumentBytes = qint64(8) * 1024 * 1024;

} // namespace varn
