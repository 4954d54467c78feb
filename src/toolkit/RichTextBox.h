#pragma once

#include <QTextEdit>

namespace varn {

// A read-only rich-text box showing one of the stored RTF documents from its first line.
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget *parent = nullptr);
    // Loads a stored document; one that cannot be read is a run-time error.
    void loadStoredDocument(const QString &resourcePath);
};

} // namespace varn
