#pragma once

#include "Controls.h"
#include "RichTextBox.h"

#include <QWidget>

namespace varn {

// The pass-line window of one score band: badge, remark and the pass-line document.
class PassLineWindow : public QWidget {
    Q_OBJECT
public:
    // A band whose window is placed on its owner is centred on examWindow when there is one.
    PassLineWindow(int band, const QWidget *examWindow);

    Label *Label1 = nullptr;
    Label *Label2 = nullptr;
    RichTextBox *RichTextBox1 = nullptr;
};

// The help window with the readme.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow();
    RichTextBox *RichTextBox1 = nullptr;
};

inline const QString passLineDocument = QStringLiteral(":/pass_lines.rtf");
inline const QString readmeDocument = QStringLiteral(":/readme.rtf");

} // namespace varn
