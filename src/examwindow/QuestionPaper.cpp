// The question paper: the question-text document on page 0 and a figure on each other page.
#include "QuestionPaper.h"

#include "DocumentView.h"
#include "FrmVarn.h"
#include "Pictures.h"
#include "RtfReader.h"
#include "Twips.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace varn {

namespace {

QString notice()
{
    return QStringLiteral("<html><body><p style=\"margin:24px\">問題文を表示できません。</p>"
                          "</body></html>");
}

struct FigurePage {
    const char *caption;
    int pictureNumber;
    int left, top, width, height;
};

// clang-format off
const std::array<FigurePage, 21> figurePages{{
    {"図１", 1, 2040, 720, 4935, 5055},     {"図２", 3, 1320, 960, 6975, 4815},
    {"図３", 5, 1440, 840, 6735, 5175},     {"図４", 6, 1440, 1200, 6855, 4455},
    {"図５", 7, 360, 900, 8895, 5055},      {"図６", 9, 1320, 960, 6975, 4935},
    {"図７", 10, 1200, 960, 7335, 4935},    {"図８", 11, 240, 1200, 9255, 4455},
    {"図９", 12, 1440, 840, 6615, 5055},    {"図１０", 13, 1320, 1080, 6855, 4695},
    {"写真１", 14, 1320, 840, 6855, 5175},  {"図１１", 15, 1200, 1080, 7215, 4695},
    {"図１２", 16, 2040, 840, 5415, 5055},  {"図１３", 17, 1200, 840, 7095, 5175},
    {"図１４", 19, 1680, 840, 6255, 5055},  {"図１５", 20, 1200, 840, 7215, 5055},
    {"図１６", 21, 960, 840, 7695, 5055},   {"図１７", 22, 1440, 840, 6855, 5055},
    {"図18,表5", 23, 120, 840, 9375, 5175}, {"表６", 26, 240, 840, 9255, 5175},
    {"図１９", 24, 1560, 960, 6495, 4815},
}};
// clang-format on

// The question paper's tabs in a row; the designed paper has two rows.
constexpr int paperTabsPerRow = 11;

// Where a page's document or figure stands (twips), below the given rows of tabs: the designed
// document's place below two rows, moved and shortened by each row more.
QRect pageArea(int tabRows)
{
    constexpr int designedRows = 2;
    const int shift = (tabRows - designedRows) * TabbedDialog::tabHeightTwips;
    return {120, 720 + shift, 9495, 5415 - shift};
}

} // namespace

QString readQuestionDocument(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0 || info.size() > maxQuestionDocumentBytes)
        return notice();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return notice();
    // One byte more than expected tells a file that grew since it was measured.
    const QByteArray bytes = file.read(info.size() + 1);
    if (bytes.isEmpty() || bytes.size() > info.size() || bytes.contains('\0'))
        return notice();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError() || text.trimmed().isEmpty())
        return notice();
    return text;
}

void FrmVarn::buildQuestionPaper(QWidget *client)
{
    QStringList captions{QStringLiteral("問題")};
    for (const Paper::Figure &figure : paper().figures)
        captions << figure.caption;
    stbVarn = new TabbedDialog(captions, paperTabsPerRow, client);
    stbVarn->setObjectName(QStringLiteral("stbVarn"));
    stbVarn->setGeometry(twipsRect(2160, 0, 9825, 6255));

    auto *view = new DocumentView(stbVarn->page(0));
    view->setObjectName(QStringLiteral("Scriptlet1"));
    stbVarn->place(0, view, pageArea(stbVarn->rowCount()));
    Scriptlet1 = view;

    buildFigurePages(captions);
    // A figure is decoded when its page is first shown, in the density of the screen; the
    // student sees no difference and the window opens without decoding every picture.
    QObject::connect(stbVarn, &TabbedDialog::currentChanged, this,
                     [this](int index) { showFigure(index); });
}

void FrmVarn::buildFigurePages(const QStringList &captions)
{
    const int figureCount = static_cast<int>(captions.size()) - 1;
    for (int i = 0; i < figureCount; ++i) {
        auto *box = new PictureBox(stbVarn->page(i + 1));
        box->setAccessibleName(captions[i + 1]);
        // Reached by Tab, so that a screen reader tells the figure and its text alternative.
        box->setFocusPolicy(Qt::TabFocus);
        box->setTextAlternative(paper().figures[static_cast<std::size_t>(i)].text);
        int number = i + 1;
        if (isDesigned()) {
            // The designed pages' picture boxes, numbered and placed as designed.
            const FigurePage &page = figurePages[static_cast<std::size_t>(i)];
            number = page.pictureNumber;
            stbVarn->place(i + 1, box, QRect(page.left, page.top, page.width, page.height));
        } else {
            box->setAlignment(Qt::AlignCenter);
            stbVarn->place(i + 1, box, pageArea(stbVarn->rowCount()));
        }
        box->setObjectName(QStringLiteral("Picture%1").arg(number));
        m_pictures[number] = box;
    }
}

void FrmVarn::showFigure(int index)
{
    const int figureCount = stbVarn->count() - 1;
    if (index < 1 || index > figureCount)
        return;
    const auto at = static_cast<std::size_t>(index - 1);
    PictureBox *box = m_pictures.at(isDesigned() ? figurePages[at].pictureNumber : index);
    if (box->hasPicture())
        return;
    const Paper::Figure &figure = paper().figures[at];
    // The designed pages show each picture at its own size, as designed; a paper from a file
    // has its figures fitted to the page.
    const QByteArray once = figure.pictureBytes.bytes();
    const QByteArray twice = figure.picture2xBytes.bytes();
    box->setPicture(isDesigned() ? screenPicture(once, twice)
                                 : fittedPicture(once, twice, box->size()));
}

void FrmVarn::loadQuestionDocument()
{
    // The designed paper's document is read as designed, from beside the program.
    if (isDesigned()) {
        Scriptlet1->setHtml(readQuestionDocument(ProgramFolder() + QStringLiteral("00Varn.tx")));
        return;
    }
    const Paper::Document &document = paper().document;
    switch (document.kind) {
    case Paper::DocumentKind::Rtf:
        RtfReader::load(document.bytes, *Scriptlet1->document(), Scriptlet1->logicalDpiY());
        break;
    case Paper::DocumentKind::Markdown:
        Scriptlet1->setMarkdown(QString::fromUtf8(document.bytes));
        break;
    case Paper::DocumentKind::Html:
        Scriptlet1->setHtml(QString::fromUtf8(document.bytes));
        break;
    }
}

PictureBox *FrmVarn::picture(int number) const
{
    const auto it = m_pictures.find(number);
    return it == m_pictures.end() ? nullptr : it->second;
}

} // namespace varn
