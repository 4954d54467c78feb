// A paper's faults as the windows word them: every kind of fault a sentence in Japanese, at its
// place (a slot by its tab, else the file, the line of paper.json and the field in words), and a
// long list cut to what a message box shows.

#include "PaperTexts.h"

#include <QtTest/QtTest>

using varn::PaperFault;
using Kind = PaperFault::Kind;

// Registers PaperFault with Qt's meta-type system. QTest::addColumn<PaperFault> and QFETCH keep
// each row's value in a QVariant, so without this the data-driven wording test does not compile.
Q_DECLARE_METATYPE(PaperFault)

namespace {

// The file name carried by every fault found inside paper.json. When the fault has a line number
// and no tab, the expected wording starts "paper.json の N 行目".
const QString json = QStringLiteral("paper.json");

// Builds a fault from only what a row's wording uses. args and tab default to empty, and a line of
// 0 stands for a fault with no line to show, such as a whole-paper or zip-entry fault.
PaperFault fault(Kind kind, const QString &file, int line, const QString &field,
                 const QStringList &args = {}, const QString &tab = {})
{
    // The brace list follows PaperFault's member order: kind, file, line, field, args, tab. file
    // and field are both QString, so reordering those members would still compile but would swap
    // place and field in every row.
    return {kind, file, line, field, args, tab};
}

} // namespace

// A data-driven test of the Japanese wording. wording_data lists one fault per row with its
// expected sentence, wording compares faultText against it, and longListCut checks how faultsText
// joins and cuts a list.
class TestPaperTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Field paths are put into words with zero-based indexes shown one-based. For example,
    // sections[1].slots[0] becomes 第2問の1問目 and figures[0] becomes 1 番目の図. When a tab is given, the
    // place is the tab with the slot in parentheses, and the file and line are left out.
    void wording_data()
    {
        // The column type must be the same PaperFault type that wording fetches with QFETCH.
        QTest::addColumn<PaperFault>("fault");
        QTest::addColumn<QString>("expected");
        // A path with non-ASCII characters, so the rows check that a path argument comes through
        // into the text unchanged.
        const QString paper = QStringLiteral("/home/t/小テスト.varnpaper");
        // The expected sentences are char literals decoded with fromUtf8, so their bytes must be
        // UTF-8. The row name is what QTest prints when a case fails.
        const auto row = [](const char *name, const PaperFault &f, const char *expected) {
            QTest::newRow(name) << f << QString::fromUtf8(expected);
        };

        // The paper as a whole, named by its path or the file in it.
        row("NotFound", fault(Kind::NotFound, paper, 0, {}, {paper}),
            "/home/t/小テスト.varnpaper: そのようなファイルもフォルダーもありません");
        // NotAPaper takes no arguments. Its sentence comes from the kind alone, after the file
        // name.
        row("NotAPaper", fault(Kind::NotAPaper, QStringLiteral("paper.txt"), 0, {}),
            "paper.txt: 問題のファイルではありません。paper.json のあるフォルダーか、.varnpaper "
            "ファイルを選んでください");
        // args[0] is the loader's own message, shown unchanged inside full-width parentheses.
        row("NoZipReader",
            fault(Kind::NoZipReader, paper, 0, {},
                  {QStringLiteral("/usr/lib/varn/zip/libvarn-zip.so is missing")}),
            "/home/t/小テスト.varnpaper: .varnpaper ファイルの問題を読めません。"
            "zip を読む部分を読み込めませんでした（/usr/lib/varn/zip/libvarn-zip.so is missing）");
        // The zip library's message is passed through unchanged, in English.
        row("NotAZip",
            fault(Kind::NotAZip, paper, 0, {}, {QStringLiteral("Unrecognized archive format")}),
            "/home/t/小テスト.varnpaper: zip ファイルとして読めません（Unrecognized archive "
            "format）");
        // The limit comes from args[0], so the sentence shows whatever limit the caller passes
        // rather than a number fixed in the wording.
        row("TooManyEntries", fault(Kind::TooManyEntries, paper, 0, {}, {QStringLiteral("500")}),
            "/home/t/小テスト.varnpaper: ファイルが 500 個を超えています");
        row("EntryTooLarge, an entry",
            fault(Kind::EntryTooLarge, QStringLiteral("big.bin"), 0, {}, {QStringLiteral("16")}),
            "big.bin: 展開すると 16 MiB を超えます");
        // With a line and a field, the place is that paper.json field and args[1] names the file,
        // so one kind has two sentence shapes.
        row("EntryTooLarge, a file paper.json names",
            fault(Kind::EntryTooLarge, json, 7, QStringLiteral("figures[0].picture"),
                  {QStringLiteral("16"), QStringLiteral("figures/map.png")}),
            "paper.json の 7 行目、1 番目の図の画像: figures/map.png が 16 MiB を超えています");
        // The whole paper's unpacked size limit, named by the paper's path rather than by an
        // entry.
        row("PaperTooLarge", fault(Kind::PaperTooLarge, paper, 0, {}, {QStringLiteral("64")}),
            "/home/t/小テスト.varnpaper: 展開すると合わせて 64 MiB を超えます");
        // Zip-entry faults like this one are placed by the entry's path inside the zip, with no
        // line.
        row("LinkEntry", fault(Kind::LinkEntry, QStringLiteral("figures/passwd"), 0, {}),
            "figures/passwd: zip の中のリンクか特殊なファイルです。読めるのは普通のファイルだけで"
            "す");
        // The entry's path is shown as written, .. included.
        row("EntryEscapes", fault(Kind::EntryEscapes, QStringLiteral("../evil.txt"), 0, {}),
            "../evil.txt: zip の中のパスが問題の外を指しています");
        row("DuplicateEntry", fault(Kind::DuplicateEntry, QStringLiteral("question.md"), 0, {}),
            "question.md: zip の中に同じ名前のファイルが二つあります");
        row("EncryptedEntry", fault(Kind::EncryptedEntry, QStringLiteral("question.md"), 0, {}),
            "question.md: 暗号化されています。問題のファイルは暗号化しないでください");
        // args holds one empty string, not an empty list. An empty args[0] gives the bare sentence
        // with no hint.
        row("NoPaperJson", fault(Kind::NoPaperJson, paper, 0, {}, {QString()}),
            "/home/t/小テスト.varnpaper: 問題のいちばん上に paper.json がありません");
        // A paper.json found one folder down adds a hint in parentheses that names the file it
        // found.
        row("NoPaperJson, one in a folder",
            fault(Kind::NoPaperJson, paper, 0, {}, {QStringLiteral("sample/paper.json")}),
            "/home/t/小テスト.varnpaper: 問題のいちばん上に paper.json がありません"
            "（sample/paper.json があります。フォルダーではなく、フォルダーの中身を zip にしてく"
            "ださい）");

        // paper.json: a line, and the field in words.
        row("NotJson", fault(Kind::NotJson, json, 4, {}, {QStringLiteral("missing object")}),
            "paper.json の 4 行目: JSON として正しくありません（missing object）");
        // figures[0].text is put into words as 1 番目の図の説明文.
        row("MissingField in a figure",
            fault(Kind::MissingField, json, 7, QStringLiteral("figures[0].text")),
            "paper.json の 7 行目、1 番目の図の説明文: 書かれていません");
        // The missing field is the tab itself, so there is no tab to name and the place falls back
        // to the line and the field.
        row("MissingField, the tab itself",
            fault(Kind::MissingField, json, 12, QStringLiteral("sections[0].slots[1].tab")),
            "paper.json の 12 行目、第1問の2問目のタブ名: 書かれていません");
        row("WrongType, a string",
            fault(Kind::WrongType, json, 19, QStringLiteral("sections[1].slots[0].explanation"),
                  {QStringLiteral("a string")}, QStringLiteral("2-問1")),
            "2-問1（第2問の1問目）の解説: 文字列で書いてください");
        // "a whole number" maps to 整数, and the top-level field format becomes 形式.
        row("WrongType, a whole number",
            fault(Kind::WrongType, json, 2, QStringLiteral("format"),
                  {QStringLiteral("a whole number")}),
            "paper.json の 2 行目、形式: 整数で書いてください");
        row("WrongType, a list",
            fault(Kind::WrongType, json, 6, QStringLiteral("figures"), {QStringLiteral("a list")}),
            "paper.json の 6 行目、図の一覧: リスト（[ ... ]）で書いてください");
        // A whole slot path with no field after it is put into words as the slot alone (第1問の1問目).
        row("WrongType, an object, a whole slot",
            fault(Kind::WrongType, json, 11, QStringLiteral("sections[0].slots[0]"),
                  {QStringLiteral("an object { ... }")}),
            "paper.json の 11 行目、第1問の1問目: オブジェクト（{ ... }）で書いてください");
        // The argument here differs from the plain object case. Its example key {"2": "..."} is
        // kept inside the Japanese wording.
        row("WrongType, the wrong choices",
            fault(Kind::WrongType, json, 13, QStringLiteral("sections[0].slots[0].wrong"),
                  {QStringLiteral("an object {\"2\": \"...\"}")}, QStringLiteral("1-問1")),
            "1-問1（第1問の1問目）の誤りの説明: オブジェクト（{\"2\": \"...\"}）で書いてくださ"
            "い");
        // An unknown field is quoted by the last part of its path as written, corect, followed by
        // the spelling hint.
        row("UnknownField in a slot",
            fault(Kind::UnknownField, json, 12, QStringLiteral("sections[0].slots[0].corect"), {},
                  QStringLiteral("1-問1")),
            "1-問1（第1問の1問目）の「corect」: 問題の項目にない名前です（つづりの誤りでは？）");
        row("UnknownField at the top", fault(Kind::UnknownField, json, 3, QStringLiteral("autor")),
            "paper.json の 3 行目、「autor」: 問題の項目にない名前です（つづりの誤りでは？）");
        // args are the format found and the highest one readable. The lower bound 1 in the
        // sentence comes from the wording, not from args.
        row("WrongFormat",
            fault(Kind::WrongFormat, json, 2, QStringLiteral("format"),
                  {QStringLiteral("3"), QStringLiteral("2")}),
            "paper.json の 2 行目、形式: 形式 3 は読めません（この varn が読めるのは形式 1 から "
            "2）");
        // The rejected id is quoted unchanged, with its space and capitals.
        row("BadId",
            fault(Kind::BadId, json, 3, QStringLiteral("id"), {QStringLiteral("Sample Paper")}),
            "paper.json の 3 行目、ID: 「Sample Paper」は ID に使えません。使えるのは英小文字、数"
            "字と「-」だけです");
        row("EmptyText in a section",
            fault(Kind::EmptyText, json, 11, QStringLiteral("sections[1].title")),
            "paper.json の 11 行目、第2問の題名: 空です");
        // args[0] chooses the noun: section gives 大問 and slot gives 解答欄, both in the field's name
        // and in the sentence.
        row("EmptyList of sections",
            fault(Kind::EmptyList, json, 10, QStringLiteral("sections"),
                  {QStringLiteral("section")}),
            "paper.json の 10 行目、大問の一覧: 大問が一つもありません");
        row("EmptyList of slots",
            fault(Kind::EmptyList, json, 11, QStringLiteral("sections[0].slots"),
                  {QStringLiteral("slot")}),
            "paper.json の 11 行目、第1問の解答欄の一覧: 解答欄が一つもありません");
        // args are the value, the lowest and the highest, read as "7 は 4～6".
        row("BoxesOutOfRange",
            fault(Kind::BoxesOutOfRange, json, 18, QStringLiteral("sections[1].slots[0].boxes"),
                  {QStringLiteral("7"), QStringLiteral("4"), QStringLiteral("6")},
                  QStringLiteral("2-問1")),
            "2-問1（第2問の1問目）の選択肢の数: 7 は 4～6 の範囲にありません");
        row("NotPositive",
            fault(Kind::NotPositive, json, 12, QStringLiteral("sections[0].slots[0].points"),
                  {QStringLiteral("0")}, QStringLiteral("1-問1")),
            "1-問1（第1問の1問目）の配点: 0 です。1 以上にしてください");
        // args are the correct choice and the number of boxes.
        row("CorrectBeyondBoxes",
            fault(Kind::CorrectBeyondBoxes, json, 18,
                  QStringLiteral("sections[1].slots[0].correct"),
                  {QStringLiteral("7"), QStringLiteral("4")}, QStringLiteral("2-問1")),
            "2-問1（第2問の1問目）の正解: 7 は選択肢の数 4 を超えています");
        // The same fault without a tab, so the place becomes the line plus the slot in words.
        row("CorrectBeyondBoxes, a slot without a tab",
            fault(Kind::CorrectBeyondBoxes, json, 18,
                  QStringLiteral("sections[1].slots[0].correct"),
                  {QStringLiteral("7"), QStringLiteral("4")}),
            "paper.json の 18 行目、第2問の1問目の正解: 7 は選択肢の数 4 を超えています");
        // consulted is put into words as 採点する選択肢の数, both as the field and in the sentence.
        row("ConsultedBeyondBoxes",
            fault(Kind::ConsultedBeyondBoxes, json, 14,
                  QStringLiteral("sections[0].slots[1].consulted"),
                  {QStringLiteral("6"), QStringLiteral("5")}, QStringLiteral("1-問2")),
            "1-問2（第1問の2問目）の採点する選択肢の数: 6 は選択肢の数 5 を超えています");
        row("CorrectBeyondConsulted",
            fault(Kind::CorrectBeyondConsulted, json, 14,
                  QStringLiteral("sections[0].slots[1].correct"),
                  {QStringLiteral("6"), QStringLiteral("5")}, QStringLiteral("1-問2")),
            "1-問2（第1問の2問目）の正解: 6 は採点する選択肢の数 5 を超えています");
        // The field ends at the bad key (wrong.x). args are that key and the number of choices,
        // giving "1～4".
        row("BadWrongChoice",
            fault(Kind::BadWrongChoice, json, 13, QStringLiteral("sections[0].slots[0].wrong.x"),
                  {QStringLiteral("x"), QStringLiteral("4")}, QStringLiteral("1-問1")),
            "1-問1（第1問の1問目）の選択肢 x の誤りの説明: 「x」は選択肢の番号ではありません。選択"
            "肢は 1～4 です");
        // A wrong-answer note written for the correct choice, which args[0] names.
        row("RightChoiceAsWrong",
            fault(Kind::RightChoiceAsWrong, json, 13,
                  QStringLiteral("sections[0].slots[0].wrong.2"), {QStringLiteral("2")},
                  QStringLiteral("1-問1")),
            "1-問1（第1問の1問目）の選択肢 2 の誤りの説明: 選択肢 2 は正解なので、誤りの説明は書"
            "けません");
        // Only the total and the target are given, so no per-section breakdown follows.
        row("PointsTotal",
            fault(Kind::PointsTotal, json, 10, QStringLiteral("sections"),
                  {QStringLiteral("99"), QStringLiteral("100")}),
            "paper.json の 10 行目、大問の一覧: 配点の合計が 99 点です。100 点にしてください");
        // args are the count, the limit and the kind of item. "slots" chooses 解答欄 as the noun.
        row("TooMany slots",
            fault(Kind::TooMany, json, 10, QStringLiteral("sections"),
                  {QStringLiteral("49"), QStringLiteral("48"), QStringLiteral("slots")}),
            "paper.json の 10 行目、大問の一覧: 解答欄が 49 個あり、一つの問題に置ける 48 個を超"
            "えています");
        // The same kind of fault with "figures", which chooses 図 as the noun.
        row("TooMany figures",
            fault(Kind::TooMany, json, 6, QStringLiteral("figures"),
                  {QStringLiteral("34"), QStringLiteral("32"), QStringLiteral("figures")}),
            "paper.json の 6 行目、図の一覧: 図が 34 個あり、一つの問題に置ける 32 個を超えていま"
            "す");

        // The files paper.json names.
        row("BadPath",
            fault(Kind::BadPath, json, 5, QStringLiteral("document"),
                  {QStringLiteral("/etc/passwd"), QStringLiteral("absolute")}),
            "paper.json の 5 行目、問題文: /etc/passwd はパスに使えません（絶対パスです）。問題の"
            "中のファイルを「/」で区切った相対パスで書いてください");
        // args[1] is the reason, quoted. "\"..\"" is shown as 「..」を含みます, while "absolute" gives
        // 絶対パスです.
        row("BadPath with ..",
            fault(Kind::BadPath, json, 7, QStringLiteral("figures[0].picture"),
                  {QStringLiteral("../map.png"), QStringLiteral("\"..\"")}),
            "paper.json の 7 行目、1 番目の図の画像: ../map.png はパスに使えません（「..」を含みま"
            "す）。問題の中のファイルを「/」で区切った相対パスで書いてください");
        // A file that paper.json names but the paper does not contain, placed at the naming field.
        row("MissingFile",
            fault(Kind::MissingFile, json, 7, QStringLiteral("figures[0].picture"),
                  {QStringLiteral("figures/map.png")}),
            "paper.json の 7 行目、1 番目の図の画像: figures/map.png が問題の中にありません");
        // A file inside the paper that is a link to a file outside it.
        row("LinkOutside",
            fault(Kind::LinkOutside, json, 8, QStringLiteral("figures[0].text"),
                  {QStringLiteral("figures/map.txt")}),
            "paper.json の 8 行目、1 番目の図の説明文: figures/map.txt は問題の外のファイルへのリ"
            "ンクです");
        row("NotUtf8",
            fault(Kind::NotUtf8, json, 5, QStringLiteral("document"),
                  {QStringLiteral("question.md")}),
            "paper.json の 5 行目、問題文: question.md は UTF-8 のテキストではありません");
        row("EmptyFile",
            fault(Kind::EmptyFile, json, 8, QStringLiteral("figures[1].text"),
                  {QStringLiteral("figures/b.txt")}),
            "paper.json の 8 行目、2 番目の図の説明文: figures/b.txt は空です");
        // args[0] names the file. The allowed extensions listed come from the wording.
        row("UnknownDocumentKind",
            fault(Kind::UnknownDocumentKind, json, 5, QStringLiteral("document"),
                  {QStringLiteral("question.txt")}),
            "paper.json の 5 行目、問題文: question.txt は問題文に使えない種類のファイルです。"
            ".rtf、.md、.html のどれかにしてください");
        // The parenthesis gives the test the wording names: the file does not start with {\rtf.
        row("NotRtf",
            fault(Kind::NotRtf, json, 5, QStringLiteral("document"),
                  {QStringLiteral("question.rtf")}),
            "paper.json の 5 行目、問題文: question.rtf は RTF ではありません（{\\rtf で始まって"
            "いません）");
        // picture2x is put into words as 2 倍の画像.
        row("NotAPicture",
            fault(Kind::NotAPicture, json, 7, QStringLiteral("figures[0].picture2x"),
                  {QStringLiteral("figures/map@2x.gif")}),
            "paper.json の 7 行目、1 番目の図の 2 倍の画像: figures/map@2x.gif は PNG、JPEG、SVG"
            " のどの画像でもありません");
        // args are the file, its width and height, and the per-side limit, read as 30000×30000 …
        // 4096.
        row("PictureTooLarge",
            fault(Kind::PictureTooLarge, json, 7, QStringLiteral("figures[0].picture"),
                  {QStringLiteral("figures/map.png"), QStringLiteral("30000"),
                   QStringLiteral("30000"), QStringLiteral("4096")}),
            "paper.json の 7 行目、1 番目の図の画像: figures/map.png は 30000×30000 ピクセルで"
            "す。縦横とも 4096 ピクセルまでにしてください");
        // A figure with its caption, as its tab on the question paper shows it.
        row("MissingFile, a figure with its caption",
            fault(Kind::MissingFile, json, 7, QStringLiteral("figures[1].picture"),
                  {QStringLiteral("figures/b.png")}, QStringLiteral("図２")),
            "図２（2 番目の図）の画像: figures/b.png が問題の中にありません");

        // What a teacher writes by mistake, as what it is.
        row("OtherEncoding, a file paper.json names",
            fault(Kind::OtherEncoding, json, 5, QStringLiteral("document"),
                  {QStringLiteral("question.md"), QStringLiteral("Shift_JIS")}),
            "paper.json の 5 行目、問題文: question.md は UTF-8 ではありません（Shift_JIS のようで"
            "す）。UTF-8 で保存してください");
        // The fault is about paper.json itself, with no field, so the place is the line alone and
        // the file is named in the sentence.
        row("OtherEncoding, paper.json itself",
            fault(Kind::OtherEncoding, json, 3, {},
                  {QStringLiteral("paper.json"), QStringLiteral("Shift_JIS")}),
            "paper.json の 3 行目: paper.json は UTF-8 ではありません（Shift_JIS のようです）。"
            "UTF-8 で保存してください");
        // args[0] is the number without its quotes, shown as the way to write it.
        row("QuotedNumber",
            fault(Kind::QuotedNumber, json, 18, QStringLiteral("sections[1].slots[0].points"),
                  {QStringLiteral("15")}, QStringLiteral("2-問1")),
            "2-問1（第2問の1問目）の配点: 数が引用符（\"）で囲まれています。引用符を付けずに 15 と"
            "書いてください");
        // args are the full-width digit found and its half-width form.
        row("FullWidthDigits",
            fault(Kind::FullWidthDigits, json, 12, {}, {QStringLiteral("３"), QStringLiteral("3")}),
            "paper.json の 12 行目: 全角の数字「３」です。半角で 3 と書いてください");
        // args are the character found and its half-width replacement.
        row("FullWidthCharacter, a colon",
            fault(Kind::FullWidthCharacter, json, 18, {},
                  {QStringLiteral("："), QStringLiteral(":")}),
            "paper.json の 18 行目: 引用符の外に全角の「：」があります。半角の「:」で書いてくださ"
            "い");
        // A full-width space is named in words (全角の空白) rather than quoted, since quoting it would
        // show nothing.
        row("FullWidthCharacter, a space",
            fault(Kind::FullWidthCharacter, json, 18, {},
                  {QStringLiteral("\u3000"), QStringLiteral(" ")}),
            "paper.json の 18 行目: 引用符の外に全角の空白があります。半角の空白にしてください");
        // A typographic quote gets its own sentence, saying it is not a JSON quote, rather than
        // the full-width one.
        row("FullWidthCharacter, a typographic quote",
            fault(Kind::FullWidthCharacter, json, 4, {},
                  {QStringLiteral("“"), QStringLiteral("\"")}),
            "paper.json の 4 行目: 「“」は JSON の引用符ではありません。半角の「\"」で書いてくださ"
            "い");
        row("TrailingComma at the end of its line",
            fault(Kind::TrailingComma, json, 15, {},
                  {QStringLiteral("]"), QStringLiteral("15"), QStringLiteral("end")}),
            "paper.json の 15 行目: ] の前にコンマがあります（15 行目の終わりのコンマを消してくだ"
            "さい）");
        // An empty third argument means the comma sits before the closer on the same line, so the
        // hint points to the comma before }.
        row("TrailingComma before a brace on its line",
            fault(Kind::TrailingComma, json, 8, {},
                  {QStringLiteral("}"), QStringLiteral("8"), QString()}),
            "paper.json の 8 行目: } の前にコンマがあります（8 行目の } の前のコンマを消してくだ"
            "さい）");
        // args[0] is the comment marker found, quoted in the sentence.
        row("JsonComment", fault(Kind::JsonComment, json, 10, {}, {QStringLiteral("//")}),
            "paper.json の 10 行目: JSON にはコメントを書けません。// のコメントを消してください");
        // After the total and the target, args come in pairs of section name and points. An empty
        // name is filled by position, so ("", 80) as the second pair becomes 第2問 80 点.
        row("PointsTotal, each section's beside",
            fault(Kind::PointsTotal, json, 10, QStringLiteral("sections"),
                  {QStringLiteral("102"), QStringLiteral("100"), QStringLiteral("第1問"),
                   QStringLiteral("22"), QString(), QStringLiteral("80")}),
            "paper.json の 10 行目、大問の一覧: 配点の合計が 102 点です。100 点にしてください"
            "（第1問 22 点、第2問 80 点）");

        // Format 2's fields, and what a paper may say of its own bands.
        row("NeedsFormat2", fault(Kind::NeedsFormat2, json, 4, QStringLiteral("passLines")),
            "paper.json の 4 行目、合格ラインの一覧: 形式 2 の項目です。使うには \"format\": 2 に"
            "してください");
        // args are the value, the minimum and the maximum, as in BoxesOutOfRange.
        row("OutOfRange, the minutes",
            fault(Kind::OutOfRange, json, 4, QStringLiteral("minutes"),
                  {QStringLiteral("601"), QStringLiteral("1"), QStringLiteral("600")}),
            "paper.json の 4 行目、試験時間: 601 は 1～600 の範囲にありません");
        // passLines[2].from is put into words as 3 番目の合格ラインの下限の点数.
        row("OutOfRange, a band's lowest score",
            fault(Kind::OutOfRange, json, 5, QStringLiteral("passLines[2].from"),
                  {QStringLiteral("101"), QStringLiteral("0"), QStringLiteral("100")}),
            "paper.json の 5 行目、3 番目の合格ラインの下限の点数: 101 は 0～100 の範囲にありませ"
            "ん");
        // args are the total and the limit for a single paper.
        row("PointsTotalTooLarge",
            fault(Kind::PointsTotalTooLarge, json, 10, QStringLiteral("sections"),
                  {QStringLiteral("1001"), QStringLiteral("1000")}),
            "paper.json の 10 行目、大問の一覧: 配点の合計が 1001 点で、一つの問題に置ける 1000 点"
            "を超えています");
        // args[0] is the starting score that two pass lines share.
        row("DuplicatePassLine",
            fault(Kind::DuplicatePassLine, json, 5, QStringLiteral("passLines[1].from"),
                  {QStringLiteral("80")}),
            "paper.json の 5 行目、2 番目の合格ラインの下限の点数: 80 点から始まる合格ラインが二つ"
            "あります。合格ラインごとに違う点数にしてください");
        // Takes no arguments: the rule that the lowest pass line starts at 0 is in the wording
        // itself.
        row("NoPassLineFromZero",
            fault(Kind::NoPassLineFromZero, json, 5, QStringLiteral("passLines")),
            "paper.json の 5 行目、合格ラインの一覧: 0 点から始まる合格ラインがありません。どの点"
            "数にも合格ラインが当たるよう、いちばん下は 0 点からにしてください");
        row("EmptyText, a band's message",
            fault(Kind::EmptyText, json, 6, QStringLiteral("passLines[0].message")),
            "paper.json の 6 行目、1 番目の合格ラインのメッセージ: 空です");

        // Warnings.
        row("LinesRunTogether",
            fault(Kind::LinesRunTogether, QStringLiteral("question.md"), 3, {},
                  {QStringLiteral("3"), QStringLiteral("5")}),
            "question.md の 3 行目: 3～5 行目は一つの段落につながって表示されます（Markdown は続く"
            "行をつなげます）。行の間に空行を入れるか、行末に空白二つか「\\」を付けるか、箇条書き"
            "にしてください");
        // args are the 2x file and its size, then the base file and its size. 90×60 is not twice
        // 40×30, which would be 80×60.
        row("Picture2xNotDouble",
            fault(Kind::Picture2xNotDouble, json, 7, QStringLiteral("figures[0].picture2x"),
                  {QStringLiteral("figures/map@2x.png"), QStringLiteral("90"), QStringLiteral("60"),
                   QStringLiteral("figures/map.png"), QStringLiteral("40"), QStringLiteral("30")}),
            "paper.json の 7 行目、1 番目の図の 2 倍の画像: figures/map@2x.png は 90×60 ピクセル"
            "で、figures/map.png（40×30）の 2 倍ではありません");
        // args are the file, its size and the shown size. The 2x size 1266×400 is not passed: the
        // wording doubles 633×200 itself.
        row("PictureLargerThanShown",
            fault(Kind::PictureLargerThanShown, json, 7, QStringLiteral("figures[0].picture"),
                  {QStringLiteral("figures/map.png"), QStringLiteral("1899"), QStringLiteral("600"),
                   QStringLiteral("633"), QStringLiteral("200")}),
            "paper.json の 7 行目、1 番目の図の画像: figures/map.png は 1899×600 ピクセルですが、"
            "表示される大きさは 633×200（2 倍の画像では 1266×400）です。画像を小さくしてください");
        // args are the boxes and the consulted count. The unread marks ⑤⑥ are produced by the
        // wording from 4+1 up to 6, not passed in.
        row("BoxesNeverRead",
            fault(Kind::BoxesNeverRead, json, 18, QStringLiteral("sections[1].slots[0].boxes"),
                  {QStringLiteral("6"), QStringLiteral("4")}, QStringLiteral("2-問1")),
            "2-問1（第2問の1問目）の選択肢の数: 選択肢が 6 個ありますが、採点するのは 1～4 "
            "だけで、⑤⑥ の印は読ま"
            "れません（形式 1 で \"consulted\" を書かないとき）。\"consulted\": 6 と書くか、選択肢"
            "を減らしてください");

        // Where the locator finds no line, the field still names the place.
        row("a field without a line", fault(Kind::EmptyText, json, 0, QStringLiteral("title")),
            "paper.json の題名: 空です");
    }
    // Runs once per row of wording_data and compares the whole sentence, so any change to
    // punctuation or spacing in the wording fails that row.
    void wording()
    {
        QFETCH(PaperFault, fault);
        QFETCH(QString, expected);
        QCOMPARE(varn::faultText(fault), expected);
    }

    // A message box shows the first twenty and counts the rest.
    void longListCut()
    {
        varn::PaperFaults faults;
        for (int i = 0; i < 23; ++i)
            faults << fault(Kind::EmptyText, json, i + 1, QStringLiteral("title"));
        // faultsText joins the faults with newlines, and the extra count line is one more line.
        const QStringList lines = varn::faultsText(faults).split(QLatin1Char('\n'));
        // 21 lines: the first 20 faults plus one line counting the rest.
        QCOMPARE(lines.size(), 21);
        QCOMPARE(lines[19], QStringLiteral("paper.json の 20 行目、題名: 空です"));
        // 23 − 20 = 3 faults are left out, so the count line reads ほか3件.
        QCOMPARE(lines[20], QStringLiteral("（ほか3件）"));
        // Two faults, under the limit, are joined with a single newline and no count line.
        QCOMPARE(varn::faultsText(faults.first(2)),
                 QStringLiteral("paper.json の 1 行目、題名: 空です\npaper.json の 2 行目、題名: "
                                "空です"));
    }
};

// Uses a QCoreApplication with no GUI, since only text is built and compared.
QTEST_GUILESS_MAIN(TestPaperTexts)
#include "test_papertexts.moc"
