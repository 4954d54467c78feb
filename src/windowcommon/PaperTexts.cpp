#include "PaperTexts.h"

#include <QRegularExpression>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

namespace varn {

namespace {

using Kind = PaperFault::Kind;
using Words = std::initializer_list<std::pair<const char *, const char *>>;

// A paper with hundreds of faults still fits on the screen; the teacher's check lists them all.
constexpr qsizetype toldFaults = 20;

bool isAscii(QChar c)
{
    return c.unicode() < 0x80;
}

// 「A の B」, spaced where a Latin word or a number meets the Japanese: 「2-問1 の正解」,
// 「2 番目の大問の 1 番目の解答欄」.
QString joined(const QString &owner, const QString &part)
{
    if (owner.isEmpty() || part.isEmpty())
        return owner + part;
    QString text = owner;
    if (isAscii(owner.back()))
        text += QLatin1Char(' ');
    text += QStringLiteral("の");
    if (isAscii(part.front()))
        text += QLatin1Char(' ');
    return text + part;
}

// A field's name in words; a name not among them is one the teacher wrote, shown as written.
QString wordFor(const QString &name, Words words)
{
    for (const auto &[field, word] : words) {
        if (name == QLatin1String(field))
            return QString::fromUtf8(word);
    }
    return QStringLiteral("「%1」").arg(name);
}

QString slotFieldWords(const QString &name)
{
    static const QRegularExpression wrongChoice(QStringLiteral(R"(^wrong\.(.+)$)"));
    if (const QRegularExpressionMatch match = wrongChoice.match(name); match.hasMatch())
        return QStringLiteral("選択肢 %1 の誤りの説明").arg(match.captured(1));
    return wordFor(name, {{"tab", "タブ名"},
                          {"boxes", "選択肢の数"},
                          {"consulted", "採点する選択肢の数"},
                          {"correct", "正解"},
                          {"points", "配点"},
                          {"heading", "解説の見出し"},
                          {"explanation", "解説"},
                          {"wrong", "誤りの説明"}});
}

QString nth(const QString &index)
{
    return QStringLiteral("%1 番目").arg(index.toLongLong() + 1);
}

// A section, a slot and a figure as a teacher counts them, from 1: 「第2問」, 「第2問の1問目」,
// 「1 番目の図」; a slot and a figure with their tabs before: 「2-問1（第2問の1問目）」.
QString sectionWords(const QString &index)
{
    return QStringLiteral("第%1問").arg(index.toLongLong() + 1);
}

QString slotWords(const QString &section, const QString &slot, const QString &tab)
{
    const QString counted =
        sectionWords(section) + QStringLiteral("の%1問目").arg(slot.toLongLong() + 1);
    return tab.isEmpty() ? counted : QStringLiteral("%1（%2）").arg(tab, counted);
}

QString figureWords(const QString &index, const QString &caption)
{
    const QString counted = nth(index) + QStringLiteral("の図");
    return caption.isEmpty() ? counted : QStringLiteral("%1（%2）").arg(caption, counted);
}

// Format 2 and warnings: the fields of format 2 in words (「2 番目の合格ラインの題名」), or
// none for a field of format 1.
std::optional<QString> formatTwoFieldWords(const QString &field)
{
    static const QRegularExpression inPassLine(
        QStringLiteral(R"(^passLines\[(\d+)\](?:\.(.+))?$)"));
    if (const QRegularExpressionMatch match = inPassLine.match(field); match.hasMatch()) {
        const QString band = nth(match.captured(1)) + QStringLiteral("の合格ライン");
        return match.hasCaptured(2)
                   ? joined(band, wordFor(match.captured(2), {{"from", "下限の点数"},
                                                              {"title", "題名"},
                                                              {"message", "メッセージ"}}))
                   : band;
    }
    if (field == QLatin1String("minutes"))
        return QStringLiteral("試験時間");
    if (field == QLatin1String("passLines"))
        return QStringLiteral("合格ラインの一覧");
    if (field == QLatin1String("average"))
        return QStringLiteral("得点の下の表示");
    return std::nullopt;
}

// 「（第1問 22 点、第2問 20 点）」: each section's points, from the args after the totals; a
// section whose title could not be read named by its place.
QString sectionPointsText(const QStringList &args, qsizetype from)
{
    QStringList parts;
    for (qsizetype i = from; i + 1 < args.size(); i += 2) {
        const QString title =
            args[i].isEmpty() ? sectionWords(QString::number((i - from) / 2)) : args[i];
        parts << QStringLiteral("%1 %2 点").arg(title, args[i + 1]);
    }
    return parts.isEmpty() ? QString()
                           : QStringLiteral("（%1）").arg(parts.join(QStringLiteral("、")));
}

// The boxes from one past the last read to the last, as the sheet captions them: 「⑤⑥」.
QString unreadBoxesText(const QString &boxes, const QString &read)
{
    QString captions;
    for (int box = read.toInt() + 1; box <= boxes.toInt() && box <= 20; ++box)
        captions += QChar(0x2460 + box - 1);
    return captions;
}

// The field as the student knows it: 「2-問1（第2問の1問目）の正解」, 「図１（1 番目の図）の
// 画像」, 「ID」.
QString fieldWords(const PaperFault &fault)
{
    static const QRegularExpression inSlot(
        QStringLiteral(R"(^sections\[(\d+)\]\.slots\[(\d+)\](?:\.(.+))?$)"));
    static const QRegularExpression inSection(QStringLiteral(R"(^sections\[(\d+)\](?:\.(.+))?$)"));
    static const QRegularExpression inFigure(QStringLiteral(R"(^figures\[(\d+)\](?:\.(.+))?$)"));
    if (fault.field.isEmpty())
        return {};
    if (const auto words = formatTwoFieldWords(fault.field))
        return *words;
    if (const QRegularExpressionMatch match = inSlot.match(fault.field); match.hasMatch()) {
        const QString slot = slotWords(match.captured(1), match.captured(2), fault.tab);
        return match.hasCaptured(3) ? joined(slot, slotFieldWords(match.captured(3))) : slot;
    }
    if (const QRegularExpressionMatch match = inSection.match(fault.field); match.hasMatch()) {
        const QString section = sectionWords(match.captured(1));
        return match.hasCaptured(2)
                   ? joined(section, wordFor(match.captured(2),
                                             {{"title", "題名"}, {"slots", "解答欄の一覧"}}))
                   : section;
    }
    if (const QRegularExpressionMatch match = inFigure.match(fault.field); match.hasMatch()) {
        const QString figure = figureWords(match.captured(1), fault.tab);
        return match.hasCaptured(2)
                   ? joined(figure, wordFor(match.captured(2), {{"caption", "見出し"},
                                                                {"picture", "画像"},
                                                                {"picture2x", "2 倍の画像"},
                                                                {"text", "説明文"}}))
                   : figure;
    }
    return wordFor(fault.field, {{"format", "形式"},
                                 {"id", "ID"},
                                 {"title", "題名"},
                                 {"document", "問題文"},
                                 {"figures", "図の一覧"},
                                 {"sections", "大問の一覧"}});
}

// Where the fault is: a slot by its tab, as on the answer sheet; otherwise the file, the line of
// paper.json and the field.
QString placeText(const PaperFault &fault)
{
    QString field = fieldWords(fault);
    if (!fault.tab.isEmpty())
        return field;
    if (fault.line > 0) {
        const QString line = joined(fault.file, QStringLiteral("%1 行目").arg(fault.line));
        return field.isEmpty() ? line : line + QStringLiteral("、") + field;
    }
    return joined(fault.file, field);
}

// The reader names what a value should be in English; the kinds it names, in words.
QString typeText(const QString &expected)
{
    static const QString object = QStringLiteral("an object ");
    if (expected.startsWith(object))
        return QStringLiteral("オブジェクト（%1）").arg(expected.mid(object.size()));
    if (expected == QLatin1String("a list"))
        return QStringLiteral("リスト（[ ... ]）");
    return wordFor(expected, {{"a string", "文字列"}, {"a whole number", "整数"}});
}

QString pathProblemText(const QString &why)
{
    if (why == QLatin1String("\"..\""))
        return QStringLiteral("「..」を含みます");
    return wordFor(why, {{"empty", "空です"},
                         {"absolute", "絶対パスです"},
                         {"a backslash", "「\\」を含みます"},
                         {"a drive letter", "ドライブ名を含みます"},
                         {"a NUL character", "NUL 文字を含みます"}});
}

QString whatText(const PaperFault &fault)
{
    const auto arg = [&fault](qsizetype i) { return fault.args.value(i); };
    switch (fault.kind) {
    case Kind::NotFound:
        return QStringLiteral("そのようなファイルもフォルダーもありません");
    case Kind::NotAPaper:
        return QStringLiteral("問題のファイルではありません。paper.json のあるフォルダーか、"
                              ".varnpaper ファイルを選んでください");
    case Kind::NoZipReader:
        return QStringLiteral(".varnpaper ファイルの問題を読めません。"
                              "zip を読む部分を読み込めませんでした（%1）")
            .arg(arg(0));
    case Kind::NotAZip:
        return QStringLiteral("zip ファイルとして読めません（%1）").arg(arg(0));
    case Kind::TooManyEntries:
        return QStringLiteral("ファイルが %1 個を超えています").arg(arg(0));
    case Kind::EntryTooLarge:
        if (!arg(1).isEmpty())
            return QStringLiteral("%1 が %2 MiB を超えています").arg(arg(1), arg(0));
        return QStringLiteral("展開すると %1 MiB を超えます").arg(arg(0));
    case Kind::PaperTooLarge:
        return QStringLiteral("展開すると合わせて %1 MiB を超えます").arg(arg(0));
    case Kind::LinkEntry:
        return QStringLiteral(
            "zip の中のリンクか特殊なファイルです。読めるのは普通のファイルだけです");
    case Kind::EntryEscapes:
        return QStringLiteral("zip の中のパスが問題の外を指しています");
    case Kind::DuplicateEntry:
        return QStringLiteral("zip の中に同じ名前のファイルが二つあります");
    case Kind::EncryptedEntry:
        return QStringLiteral("暗号化されています。問題のファイルは暗号化しないでください");
    case Kind::NoPaperJson:
        if (!arg(0).isEmpty())
            return QStringLiteral("問題のいちばん上に paper.json がありません（%1 があります。"
                                  "フォルダーではなく、フォルダーの中身を zip にしてください）")
                .arg(arg(0));
        return QStringLiteral("問題のいちばん上に paper.json がありません");
    case Kind::NotJson:
        return QStringLiteral("JSON として正しくありません（%1）").arg(arg(0));
    case Kind::MissingField:
        return QStringLiteral("書かれていません");
    case Kind::WrongType:
        return QStringLiteral("%1で書いてください").arg(typeText(arg(0)));
    case Kind::UnknownField:
        return QStringLiteral("問題の項目にない名前です（つづりの誤りでは？）");
    case Kind::WrongFormat:
        return QStringLiteral("形式 %1 は読めません（この varn が読めるのは形式 1 から %2）")
            .arg(arg(0), arg(1));
    case Kind::BadId:
        return QStringLiteral("「%1」は ID に使えません。使えるのは英小文字、数字と「-」だけです")
            .arg(arg(0));
    case Kind::EmptyText:
        return QStringLiteral("空です");
    case Kind::EmptyList:
        return QStringLiteral("%1が一つもありません")
            .arg(wordFor(arg(0), {{"section", "大問"}, {"slot", "解答欄"}}));
    case Kind::BoxesOutOfRange:
        return QStringLiteral("%1 は %2～%3 の範囲にありません").arg(arg(0), arg(1), arg(2));
    case Kind::NotPositive:
        return QStringLiteral("%1 です。1 以上にしてください").arg(arg(0));
    case Kind::CorrectBeyondBoxes:
    case Kind::ConsultedBeyondBoxes:
        return QStringLiteral("%1 は選択肢の数 %2 を超えています").arg(arg(0), arg(1));
    case Kind::CorrectBeyondConsulted:
        return QStringLiteral("%1 は採点する選択肢の数 %2 を超えています").arg(arg(0), arg(1));
    case Kind::BadWrongChoice:
        return QStringLiteral("「%1」は選択肢の番号ではありません。選択肢は 1～%2 です")
            .arg(arg(0), arg(1));
    case Kind::RightChoiceAsWrong:
        return QStringLiteral("選択肢 %1 は正解なので、誤りの説明は書けません").arg(arg(0));
    case Kind::PointsTotal:
        return QStringLiteral("配点の合計が %1 点です。%2 点にしてください").arg(arg(0), arg(1)) +
               sectionPointsText(fault.args, 2);
    case Kind::TooMany:
        return QStringLiteral("%1が %2 個あり、一つの問題に置ける %3 個を超えています")
            .arg(wordFor(arg(2), {{"slots", "解答欄"}, {"figures", "図"}}), arg(0), arg(1));
    case Kind::BadPath:
        return QStringLiteral("%1 はパスに使えません（%2）。問題の中のファイルを「/」で区切った"
                              "相対パスで書いてください")
            .arg(arg(0), pathProblemText(arg(1)));
    case Kind::MissingFile:
        return QStringLiteral("%1 が問題の中にありません").arg(arg(0));
    case Kind::LinkOutside:
        return QStringLiteral("%1 は問題の外のファイルへのリンクです").arg(arg(0));
    case Kind::NotUtf8:
        return QStringLiteral("%1 は UTF-8 のテキストではありません").arg(arg(0));
    case Kind::EmptyFile:
        return QStringLiteral("%1 は空です").arg(arg(0));
    case Kind::UnknownDocumentKind:
        return QStringLiteral("%1 は問題文に使えない種類のファイルです。.rtf、.md、.html "
                              "のどれかにしてください")
            .arg(arg(0));
    case Kind::NotRtf:
        return QStringLiteral("%1 は RTF ではありません（{\\rtf で始まっていません）").arg(arg(0));
    case Kind::NotAPicture:
        return QStringLiteral("%1 は PNG、JPEG、SVG のどの画像でもありません").arg(arg(0));
    case Kind::PictureTooLarge:
        return QStringLiteral("%1 は %2×%3 ピクセルです。縦横とも %4 ピクセルまでにしてください")
            .arg(arg(0), arg(1), arg(2), arg(3));
    // Format 2 and warnings
    case Kind::NeedsFormat2:
        return QStringLiteral("形式 2 の項目です。使うには \"format\": 2 にしてください");
    case Kind::OutOfRange:
        return QStringLiteral("%1 は %2～%3 の範囲にありません").arg(arg(0), arg(1), arg(2));
    case Kind::PointsTotalTooLarge:
        return QStringLiteral("配点の合計が %1 点で、一つの問題に置ける %2 点を超えています")
                   .arg(arg(0), arg(1)) +
               sectionPointsText(fault.args, 2);
    case Kind::DuplicatePassLine:
        return QStringLiteral("%1 点から始まる合格ラインが二つあります。合格ラインごとに違う点数"
                              "にしてください")
            .arg(arg(0));
    case Kind::NoPassLineFromZero:
        return QStringLiteral("0 点から始まる合格ラインがありません。どの点数にも合格ラインが"
                              "当たるよう、いちばん下は 0 点からにしてください");
    case Kind::LinesRunTogether:
        return QStringLiteral("%1～%2 行目は一つの段落につながって表示されます（Markdown は続く"
                              "行をつなげます）。行の間に空行を入れるか、行末に空白二つか「\\」"
                              "を付けるか、箇条書きにしてください")
            .arg(arg(0), arg(1));
    case Kind::Picture2xNotDouble:
        return QStringLiteral("%1 は %2×%3 ピクセルで、%4（%5×%6）の 2 倍ではありません")
            .arg(arg(0), arg(1), arg(2), arg(3), arg(4), arg(5));
    case Kind::PictureLargerThanShown:
        return QStringLiteral("%1 は %2×%3 ピクセルですが、表示される大きさは %4×%5（2 倍の画像"
                              "では %6×%7）です。画像を小さくしてください")
            .arg(arg(0), arg(1), arg(2), arg(3), arg(4), QString::number(2 * arg(3).toInt()),
                 QString::number(2 * arg(4).toInt()));
    case Kind::BoxesNeverRead:
        return QStringLiteral("選択肢が %1 個ありますが、採点するのは 1～%2 だけで、%3 の印は読ま"
                              "れません（形式 1 で \"consulted\" を書かないとき）。"
                              "\"consulted\": %1 と書くか、選択肢を減らしてください")
            .arg(arg(0), arg(1), unreadBoxesText(arg(0), arg(1)));
    // Words for what a teacher writes by mistake
    case Kind::OtherEncoding:
        return QStringLiteral("%1 は UTF-8 ではありません（%2 のようです）。UTF-8 で保存してくださ"
                              "い")
            .arg(arg(0), arg(1));
    case Kind::QuotedNumber:
        return QStringLiteral("数が引用符（\"）で囲まれています。引用符を付けずに %1 と書いてく"
                              "ださい")
            .arg(arg(0));
    case Kind::FullWidthDigits:
        return QStringLiteral("全角の数字「%1」です。半角で %2 と書いてください")
            .arg(arg(0), arg(1));
    case Kind::FullWidthCharacter:
        if (arg(0) == QStringLiteral("\u3000"))
            return QStringLiteral("引用符の外に全角の空白があります。半角の空白にしてください");
        if (arg(1) == QLatin1String("\""))
            return QStringLiteral("「%1」は JSON の引用符ではありません。半角の「\"」で書いてくだ"
                                  "さい")
                .arg(arg(0));
        return QStringLiteral("引用符の外に全角の「%1」があります。半角の「%2」で書いてください")
            .arg(arg(0), arg(1));
    case Kind::TrailingComma:
        if (arg(2) == QLatin1String("end"))
            return QStringLiteral("%1 の前にコンマがあります（%2 行目の終わりのコンマを消してく"
                                  "ださい）")
                .arg(arg(0), arg(1));
        return QStringLiteral("%1 の前にコンマがあります（%2 行目の %1 の前のコンマを消してく"
                              "ださい）")
            .arg(arg(0), arg(1));
    case Kind::JsonComment:
        return QStringLiteral("JSON にはコメントを書けません。%1 のコメントを消してください")
            .arg(arg(0));
    }
    return {};
}

} // namespace

QString faultText(const PaperFault &fault)
{
    const QString place = placeText(fault);
    const QString what = whatText(fault);
    return place.isEmpty() ? what : place + QStringLiteral(": ") + what;
}

QString faultsText(const PaperFaults &faults)
{
    QStringList lines;
    for (const PaperFault &fault : faults.first(qMin(faults.size(), toldFaults)))
        lines << faultText(fault);
    if (faults.size() > toldFaults)
        lines << QStringLiteral("（ほか%1件）").arg(faults.size() - toldFaults);
    return lines.join(QLatin1Char('\n'));
}

} // namespace varn
