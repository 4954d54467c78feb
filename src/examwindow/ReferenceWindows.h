#pragma once

#include "Controls.h"
#include "Paper.h"
#include "RichTextBox.h"

#include <QWidget>
#include <optional>
#include <vector>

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

// The pass-line window of a paper's own band, in the designed window's kind: the band's title as
// the badge, its message as the remark, and below them every band of the paper, the one reached
// marked.
class PaperPassLineWindow : public QWidget {
    Q_OBJECT
public:
    // band is the index in the paper's pass lines (highest first) of the band the score reached.
    PaperPassLineWindow(const Paper &paper, std::size_t band, int score, const QWidget *examWindow);

    Label *Label1 = nullptr;
    Label *Label2 = nullptr;
    RichTextBox *RichTextBox1 = nullptr;
};

// The band of a paper's own that a score reaches: the first, highest first, whose lowest score it
// reaches; none when it reaches none.
std::optional<std::size_t> passLineFor(const std::vector<Paper::PassLine> &bands, int score);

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
