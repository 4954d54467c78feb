#pragma once

#include "windows/Controls.h"

#include <QTextEdit>
#include <QWidget>

namespace varn {

// A read-only rich-text box showing one of the stored RTF documents from its first line.
class RichTextBox : public QTextEdit {
public:
    explicit RichTextBox(QWidget *parent = nullptr);
    // Loads a stored document; one that cannot be read is a run-time error.
    void loadStoredDocument(const QString &resourcePath);
};

// The pass-line window of one score band: badge, remark and the pass-line document.
class PassLineWindow : public QWidget {
public:
    explicit PassLineWindow(int band, QWidget *parent = nullptr);
    int band() const { return m_band; }

    Label *Label1 = nullptr;
    Label *Label2 = nullptr;
    RichTextBox *RichTextBox1 = nullptr;

private:
    int m_band;
};

// The help window with the readme.
class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget *parent = nullptr);
    RichTextBox *RichTextBox1 = nullptr;
};

// Makes the program's windows known to the window registry.
void registerProgramWindows();

inline const QString passLineDocument = QStringLiteral(":/pass_lines.rtf");
inline const QString readmeDocument = QStringLiteral(":/readme.rtf");

} // namespace varn
