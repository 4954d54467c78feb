/*
 * Writes a sample paper into a folder: paper.json with the folder's id put in, a Markdown question
 * document, a figure drawn as PNG at 1x and 2x, and the figure's text. The figure's labels are
 * polylines from glyphs(), measured by labelWidth and stroked by drawLabel, so drawing needs no
 * font. writeStarterPaper checks the folder first and builds every file's bytes before writing any
 * of them. It then writes each file through QSaveFile and records its path, so that undo can
 * remove those files and any folder it made.
 */
#include "StarterPaper.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QSaveFile>

#include <algorithm>
#include <utility>
#include <vector>

namespace varn {

namespace {

// %1 is the paper's id.
const char *const paperJson = R"json({
  "format": 2,
  "id": "%1",
  "title": "地理　小テスト（見本）",
  "document": "question.md",
  "minutes": 10,
  "average": "平均点 60 点（見本の値）",
  "passLines": [
    {"from": 80, "title": "A判定", "message": "よくできました。この調子で続けましょう。"},
    {"from": 50, "title": "B判定", "message": "あと一歩です。解説を読み直しましょう。"},
    {"from": 0, "title": "C判定", "message": "教科書の緯度・経度と時差のところを復習しましょう。"}
  ],
  "figures": [
    {"caption": "図１", "picture": "figures/latitudes.png",
     "picture2x": "figures/latitudes@2x.png", "text": "figures/latitudes.txt"}
  ],
  "sections": [
    {"title": "第1問", "slots": [
      {"tab": "1-問1", "boxes": 4, "correct": 2, "points": 25, "heading": "第1問　問1",
       "explanation": "正解は②。北緯約23.4度（23度26分）の緯線は北回帰線で、夏至の日に太陽が真上を通る北の限界である。",
       "wrong": {"1": "①の赤道は緯度0度の緯線である。",
                 "3": "③の南回帰線は南緯約23.4度の緯線である。",
                 "4": "④の本初子午線は経度0度の経線で、緯線ではない。"}},
      {"tab": "1-問2", "boxes": 2, "correct": 2, "points": 25, "heading": "第1問　問2",
       "explanation": "正解は②（×）。日付変更線は、おおむね経度180度の経線に沿って引かれている。\n経度0度の経線は本初子午線で、ロンドンの旧グリニッジ天文台を通る。",
       "wrong": {"1": "①（○）は誤り。経度0度の経線は日付変更線ではなく本初子午線である。"}}
    ]},
    {"title": "第2問", "slots": [
      {"tab": "2-問1", "boxes": 4, "correct": 3, "points": 25, "heading": "第2問　問1",
       "explanation": "正解は③。日本の標準時子午線は東経135度の経線で、兵庫県明石市などを通る。",
       "wrong": {"1": "①の東経120度は、中国の標準時の基準となる経線である。",
                 "2": "②の東経125度を基準にすると経度0度との時差は8時間20分となり、日本の標準時と合わない。",
                 "4": "④の東経140度の経線は東北地方や関東地方を通るが、日本の標準時子午線ではない。"}},
      {"tab": "2-問2", "boxes": 4, "correct": 4, "points": 25, "heading": "第2問　問2",
       "explanation": "正解は④。経度15度ごとに1時間の時差が生じる。東経135度と経度0度の経度差は135度なので、時差は135÷15＝9時間である。\n東にある日本のほうが時刻が進んでいるので、ロンドンが1月1日午前0時のとき、日本は1月1日午前9時である。",
       "wrong": {"1": "①は日本の時刻を9時間遅らせている。東にある日本のほうが時刻は進んでいる。",
                 "2": "②は時差を3時間としている。経度差135度の時差は9時間である。",
                 "3": "③は時差を15時間としている。経度差135度の時差は9時間である。"}}
    ]}
  ]
}
)json";

// Each choice a paragraph of its own, a blank line before it, so that Markdown keeps it on its
// own line.
const char *const questionMd = R"md(# 地理　小テスト（見本）

答案用紙で各問のタブを開き、正しいと思う番号の欄に印を付けなさい。

## 第1問　緯線と経線

図１は、地球の表面の緯線と経線を模式的に示したものである。

### 問1

図１中の太線Aは、北緯約23.4度の緯線である。この緯線の名称として正しいものを、次の①～④のうちから一つ選べ。

① 赤道

② 北回帰線

③ 南回帰線

④ 本初子午線

### 問2

次の文が正しければ①（○）を、誤っていれば②（×）を選べ。

日付変更線は、おおむね経度0度の経線に沿って引かれている。

① ○（正しい）

② ×（誤り）

## 第2問　日本の標準時と時差

### 問1

日本の標準時子午線として正しいものを、次の①～④のうちから一つ選べ。

① 東経120度

② 東経125度

③ 東経135度

④ 東経140度

### 問2

ロンドン（経度0度）が1月1日午前0時のとき、日本は何月何日の何時か。正しいものを、次の①～④のうちから一つ選べ。ただし、サマータイム（夏時間）は考えないものとする。

① 12月31日午後3時

② 1月1日午前3時

③ 1月1日午後3時

④ 1月1日午前9時
)md";

// Written to figures/latitudes.txt, which the figure entry in paper.json names as its text; it
// describes in words the same lines and labels that latitudesPng draws.
const char *const figureText = R"txt(図１　緯線と経線の模式図
横長の長方形で地球の表面を表し、緯線を横の線、経線を縦の線で示した図。陸地は描かれていない。
横の線は上から、北緯66.6度、北緯23.4度、緯度0度、南緯23.4度、南緯66.6度の緯線である。北緯23.4度の緯線だけが太い赤線で描かれ、「A」と記されている。
縦の線は左から、経度180度（左端）、経度0度（中央）、東経135度、経度180度（右端）の経線である。
各線の端に、その緯度または経度が記されている。
)txt";

// The strokes of the few characters the figure's labels use, on a grid 4 wide and 6 high (y
// down), each a list of lines through the points. The labels are drawn as lines, not with a
// font, so that the figure is the same on every machine and needs no font and no display.
struct Glyph {
    // Matched by glyphOf against each UCS-4 code point of a label.
    char32_t character;
    // Grid units the pen moves right after this glyph: 5 for the 4-wide digits and letters,
    // leaving one unit of gap, and 2.5 for '.' and '°'.
    double advance;
    // Each inner vector is one polyline in grid units; drawLabel multiplies each point by unit and
    // adds the pen's origin.
    std::vector<std::vector<QPointF>> strokes;
};

// A function-local static, built once on the first call, so the pointers glyphOf returns into it
// stay valid for the rest of the program.
const std::vector<Glyph> &glyphs()
{
    static const std::vector<Glyph> all{
        {U'0', 5, {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
        {U'1', 5, {{{1, 1}, {2, 0}, {2, 6}}, {{1, 6}, {3, 6}}}},
        {U'2', 5, {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}}},
        {U'3', 5, {{{0, 0}, {4, 0}, {2, 2.5}, {3, 2.5}, {4, 3.5}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {U'4', 5, {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}}},
        {U'5', 5, {{{4, 0}, {0, 0}, {0, 2.5}, {3, 2.5}, {4, 3.5}, {4, 5}, {3, 6}, {0, 6}}}},
        {U'6',
         5,
         {{{3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.5}, {3, 2.5}, {0, 2.5}}}},
        {U'7', 5, {{{0, 0}, {4, 0}, {1.5, 6}}}},
        {U'8',
         5,
         {{{1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}},
          {{1, 3}, {0, 4}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}}}},
        {U'9',
         5,
         {{{4, 3.5}, {1, 3.5}, {0, 2.5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}}}},
        {U'.', 2.5, {{{0.6, 5.6}, {1, 6}}}},
        {U'°', 2.5, {{{0, 0}, {1.2, 0}, {1.2, 1.2}, {0, 1.2}, {0, 0}}}},
        {U'N', 5, {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
        {U'S',
         5,
         {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {U'E', 5, {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
        {U'A', 5, {{{0, 6}, {2, 0}, {4, 6}}, {{1, 4}, {3, 4}}}},
    };
    return all;
}

// A linear search over a short table; it returns null for any character without a glyph, such as a
// space, and both labelWidth and drawLabel skip such a character, so it takes no width.
const Glyph *glyphOf(char32_t c)
{
    for (const Glyph &glyph : glyphs()) {
        if (glyph.character == c)
            return &glyph;
    }
    return nullptr;
}

double labelWidth(const QString &label, double unit)
{
    double width = 0;
    for (const char32_t c : label.toUcs4()) {
        if (const Glyph *glyph = glyphOf(c))
            width += glyph->advance;
    }
    // Subtracts the gap after the last glyph. Example: "23.4°N" is 5+5+2.5+5+2.5+5 = 25 units,
    // less 1 is 24, and at unit 2 that is 48 pixels.
    return (width - 1) * unit;
}

// A label of glyphs() with its top left at origin, each unit of the grid `unit` pixels.
void drawLabel(QPainter &painter, const QString &label, QPointF origin, double unit)
{
    for (const char32_t c : label.toUcs4()) {
        const Glyph *glyph = glyphOf(c);
        if (!glyph)
            continue;
        for (const std::vector<QPointF> &stroke : glyph->strokes) {
            QPolygonF line;
            for (const QPointF &point : stroke)
                line << origin + point * unit;
            painter.drawPolyline(line);
        }
        // origin is passed by value, so moving it here walks along the label without changing the
        // caller's point.
        origin.rx() += glyph->advance * unit;
    }
}

// The figure at a scale of 1 or 2: an equirectangular frame of the whole earth, the tropics and
// the polar circles across it, the meridians of 0, 135°E and 180 down it, the Tropic of Cancer
// drawn thick and marked A. Its text above says the same in words.
QByteArray latitudesPng(int scale)
{
    // A 480 by 300 logical canvas with the map frame at (60, 30), 400 by 240, which leaves 60
    // pixels on the left for latitude labels and 30 pixels above for longitude labels.
    constexpr int width = 480;
    constexpr int height = 300;
    constexpr int left = 60;
    constexpr int top = 30;
    constexpr int mapWidth = 400;
    constexpr int mapHeight = 240;
    constexpr double unit = 2; // a label 12 pixels high
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Every coordinate below is in 1x pixels; the scale doubles them for the 2x picture.
        painter.scale(scale, scale);
        const QPen labelPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        // Maps latitude 90 to the frame's top and -90 to its bottom, so 23.4 gives 30 + 66.6/180 ×
        // 240 = 118.8. Likewise xOf maps 135 to 60 + 315/360 × 400 = 410.
        const auto yOf = [&](double latitude) { return top + (90 - latitude) / 180 * mapHeight; };
        const auto xOf = [&](double longitude) {
            return left + (longitude + 180) / 360 * mapWidth;
        };
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawRect(QRectF(left, top, mapWidth, mapHeight));
        const std::vector<std::pair<double, const char *>> latitudes{
            {66.6, "66.6°N"}, {23.4, "23.4°N"}, {0, "0°"}, {-23.4, "23.4°S"}, {-66.6, "66.6°S"}};
        for (const auto &[latitude, text] : latitudes) {
            // An exact comparison holds because the list below uses the same literal 23.4.
            const bool cancer = latitude == 23.4;
            painter.setPen(cancer ? QPen(Qt::red, 3) : QPen(Qt::darkGray, 1));
            painter.drawLine(QPointF(left, yOf(latitude)), QPointF(left + mapWidth, yOf(latitude)));
            painter.setPen(labelPen);
            const QString label = QString::fromUtf8(text);
            // The label ends 8 pixels left of the frame and is centred on its line, since a glyph
            // is 6 units high. For "23.4°N" that puts its left edge at x = 60 − 8 − 48 = 4.
            drawLabel(painter, label,
                      QPointF(left - 8 - labelWidth(label, unit), yOf(latitude) - 3 * unit), unit);
        }
        const std::vector<std::pair<double, const char *>> longitudes{
            {-180, "180°"}, {0, "0°"}, {135, "135°E"}, {180, "180°"}};
        for (const auto &[longitude, text] : longitudes) {
            painter.setPen(QPen(Qt::darkGray, 1));
            painter.drawLine(QPointF(xOf(longitude), top),
                             QPointF(xOf(longitude), top + mapHeight));
            painter.setPen(labelPen);
            const QString label = QString::fromUtf8(text);
            // Centred on its meridian, with its bottom 8 pixels above the frame. The two 180°
            // labels are centred on the frame's left and right edges.
            drawLabel(painter, label,
                      QPointF(xOf(longitude) - labelWidth(label, unit) / 2, top - 8 - 6 * unit),
                      unit);
        }
        painter.setPen(QPen(Qt::red, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // At unit 3 the A is 18 pixels high. Its top sits at 118.8 − 22 = 96.8, so it ends just
        // above the thick line, near longitude −100 (x ≈ 149).
        drawLabel(painter, QStringLiteral("A"), QPointF(xOf(-100) - 4, yOf(23.4) - 22), 3);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // If encoding fails, bytes stays empty, and writeStarterPaper reports that as "cannot draw".
    image.save(&buffer, "PNG");
    return bytes;
}

// The folder's own name when it is an id a paper may have, so that two teachers' papers are two
// papers in the history of attempts; else a made-up one for the teacher to change.
QString idFor(const QString &folder)
{
    // cleanPath drops a trailing separator, so that "papers/geo-1/" still gives "geo-1". A name
    // with capitals, such as "Geo", gives "new-paper".
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    const bool isId = !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
    });
    return isId ? name : QStringLiteral("new-paper");
}

} // namespace

std::optional<QString> writeStarterPaper(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("%1 is a file, not a folder: give a new folder for the paper")
            .arg(folder);
    QDir dir(folder);
    // Hidden and system entries count too, so a folder holding only a dotfile is refused.
    if (info.exists() &&
        !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return QStringLiteral("%1 is not empty: give a new or empty folder, so that no file in "
                              "it is written over")
            .arg(folder);
    // Records whether the folder is created here, so that undo removes the folder only in that
    // case.
    const bool made = !info.exists();
    // mkpath also makes any missing parent folders.
    if (made && !QDir().mkpath(folder))
        return QStringLiteral("cannot make the folder %1").arg(folder);

    // Every file's bytes are made here, before anything is written. arg puts the id in place of
    // the only %1 in the JSON.
    const std::vector<std::pair<QString, QByteArray>> files{
        {QStringLiteral("paper.json"), QString::fromUtf8(paperJson).arg(idFor(folder)).toUtf8()},
        {QStringLiteral("question.md"), QByteArray(questionMd)},
        {QStringLiteral("figures/latitudes.png"), latitudesPng(1)},
        {QStringLiteral("figures/latitudes@2x.png"), latitudesPng(2)},
        {QStringLiteral("figures/latitudes.txt"), QByteArray(figureText)},
    };
    QStringList written;
    // Removes each file recorded as written, then the figures folder and the made folder. rmdir
    // removes only an empty folder. undo returns why, so each failure can return undo(...)
    // directly.
    const auto undo = [&](const QString &why) {
        for (const QString &path : written)
            QFile::remove(dir.filePath(path));
        dir.rmdir(QStringLiteral("figures"));
        if (made)
            QDir().rmdir(folder);
        return why;
    };
    // Made before the loop, because two of the files go into figures.
    if (!dir.mkpath(QStringLiteral("figures")))
        return undo(QStringLiteral("cannot make the folder %1")
                        .arg(dir.filePath(QStringLiteral("figures"))));
    for (const auto &[path, bytes] : files) {
        // Only a PNG whose encoding failed is empty here.
        if (bytes.isEmpty())
            return undo(QStringLiteral("cannot draw %1").arg(path));
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves no partial file.
        QSaveFile file(dir.filePath(path));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return undo(
                QStringLiteral("cannot write %1: %2").arg(dir.filePath(path), file.errorString()));
        // Recorded only after a successful commit, so undo removes only finished files.
        written << path;
    }
    return std::nullopt;
}

} // namespace varn
