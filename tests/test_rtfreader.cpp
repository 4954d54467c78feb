/*
 * Exercises the tokenizer and the reader through Qt Test's data-driven slots: each `_data` slot
 * adds rows, and the slot of the same name without the suffix is then run once per row, fetching
 * its columns. Token rows are rendered into one space-separated string, so a whole token sequence
 * is checked with a single comparison. Text rows go through `RtfReader::toPlainText`, while the
 * font, size, tab-stop and replacement tests load into a `QTextDocument` and inspect it. The
 * timing rows feed megabyte inputs built to trip any quadratic path.
 */
#include "RtfReader.h"
#include "RtfTokenizer.h"
#include "testing/StoredRtf.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextOption>

using varn::RtfReader;
using namespace varn::testing;
using varn::RtfToken;
using varn::RtfTokenizer;

namespace {

// The format of the first character of the document's text.
QTextCharFormat firstCharFormat(QTextDocument &doc)
{
    // Walks blocks and fragments in document order, skipping invalid and empty fragments, so the
    // first fragment holding text decides the format.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().isValid() && it.fragment().length() > 0)
                return it.fragment().charFormat();
        }
    }
    // A document with no text at all yields a default-constructed format.
    return {};
}

} // namespace

class TestRtfReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tokens_data();
    void tokens();
    void readsText_data();
    void readsText();
    void survivesMalformedInput_data();
    void survivesMalformedInput();
    void staysLinear_data();
    void staysLinear();
    void appliesFontsAndSizes_data();
    void appliesFontsAndSizes();
    void tabStopsFollowDeftab_data();
    void tabStopsFollowDeftab();
    void replacesDocumentContents();
};

void TestRtfReader::tokens_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("tokens");
    // In the expected strings, `{` and `}` are group tokens, a backslash followed by a name is a
    // control word with any parameter appended, quoted characters are text bytes and `xNN` is a
    // byte of 0x80 or more.
    QTest::newRow("groups, a word, text") << QByteArray(R"({\b x})") << "{ \\b 'x' }";
    QTest::newRow("parameters") << QByteArray(R"(\fs18\li-360\f2 )") << "\\fs18 \\li-360 \\f2";
    // The first space only ends `\par` and is consumed, so the second space comes out as a text
    // byte.
    QTest::newRow("one space ends a word, the next is text")
        << QByteArray(R"(\par  a)") << "\\par ' ' 'a'";
    // Backslash-escaped braces and backslashes come out as plain bytes, not as group tokens.
    QTest::newRow("escaped bytes") << QByteArray(R"(\'82\'a0\\\{\})") << "x82 xa0 '\\' '{' '}'";
    // The third symbol is a backslash followed by a real newline, so the expected string holds a
    // newline there.
    QTest::newRow("symbols") << QByteArray("\\*\\~\\\n") << "\\* \\~ \\\n";
    // With non-hex digits the escape yields no byte at all, and the two letters are read as
    // ordinary text.
    QTest::newRow("broken escape stands for nothing") << QByteArray(R"(\'zq)") << "'z' 'q'";
    QTest::newRow("escape cut short") << QByteArray(R"(a\'8)") << "'a' '8'";
    QTest::newRow("backslash at the end") << QByteArray("a\\") << "'a'";
    // The space ends the word, then the three bytes `{`, `}` and `\` are consumed as data, which
    // leaves `x` as plain text; `\bin` itself produces no token.
    QTest::newRow("binary data is stepped over") << QByteArray(R"(\bin3 {}\x)") << "'x'";
    // Asking for 99 bytes when only 2 remain consumes the rest of the input and yields nothing.
    QTest::newRow("binary longer than the input") << QByteArray(R"(\bin99 ab)") << "";
    // A 40-letter word still yields a control word, but with an empty name, and its ending space
    // is consumed.
    QTest::newRow("overlong word matches nothing")
        << QByteArray("\\" + QByteArray(40, 'a') + " b") << "\\ 'b'";
    // The parameter saturates at the largest 32-bit signed value instead of wrapping.
    QTest::newRow("huge parameter is capped")
        << QByteArray(R"(\fs99999999999)") << "\\fs2147483647";
}

void TestRtfReader::tokens()
{
    QFETCH(QByteArray, rtf);
    RtfTokenizer tokenizer(rtf);
    QStringList seen;
    // `End` stops the loop, so it is never rendered.
    for (RtfToken t = tokenizer.next(); t.kind != RtfToken::Kind::End; t = tokenizer.next()) {
        switch (t.kind) {
        case RtfToken::Kind::GroupStart:
            seen << QStringLiteral("{");
            break;
        case RtfToken::Kind::GroupEnd:
            seen << QStringLiteral("}");
            break;
        case RtfToken::Kind::ControlWord:
            // The word is given as a pointer and a size, read as Latin-1; the number is appended
            // only when a parameter was present, which tells `\par` apart from `\fs18`.
            seen << QLatin1Char('\\') +
                        QString::fromLatin1(t.word.data(), qsizetype(t.word.size())) +
                        (t.hasParameter ? QString::number(t.parameter) : QString());
            break;
        case RtfToken::Kind::ControlSymbol:
            seen << QStringLiteral("\\") + QLatin1Char(t.symbol);
            break;
        case RtfToken::Kind::Byte:
            // A byte of 0x80 or more always has two hex digits, so no padding is needed.
            seen << (t.byte >= 0x80 ? QStringLiteral("x%1").arg(t.byte, 2, 16)
                                    : QStringLiteral("'%1'").arg(QLatin1Char(char(t.byte))));
            break;
        case RtfToken::Kind::End:
            break;
        }
    }
    QTEST(seen.join(QLatin1Char(' ')), "tokens");
}

void TestRtfReader::readsText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // A `\par` at the very end adds no trailing newline.
    QTest::newRow("lines") << QByteArray(R"({\rtf1 one\par two\par})") << u"one\ntwo"_qs;
    // Three `\par`s in a row give three line breaks; the space after the last one is its
    // delimiter.
    QTest::newRow("empty lines kept")
        << QByteArray(R"({\rtf1 a\par\par\par b\par})") << u"a\n\n\nb"_qs;
    QTest::newRow("text after last par") << QByteArray(R"({\rtf1 a\par b})") << u"a\nb"_qs;
    // Raw CR and LF bytes in the file are dropped rather than becoming text.
    QTest::newRow("line end in the file is not text")
        << QByteArray("{\\rtf1 a\r\nb\\par\r\n}") << u"ab"_qs;
    // These bytes each decode to a character on their own, unlike the pairs below.
    QTest::newRow("single-byte escape") << QByteArray(R"({\rtf1 \'b1\'b2})") << u"ｱｲ"_qs;
    // A lead byte in one escape and a trail byte in the next combine into one character.
    QTest::newRow("pair split over two escapes") << QByteArray(R"({\rtf1 \'82\'a0})") << u"あ"_qs;
    QTest::newRow("pair with upper-case hex") << QByteArray(R"({\rtf1 \'82\'A0})") << u"あ"_qs;
    QTest::newRow("ascii between escapes")
        << QByteArray(R"({\rtf1 A\'82\'a0B\'82\'a2 C})") << u"AあBい C"_qs;
    // 0x5c as a trail byte belongs to the character, even though on its own it is a backslash.
    QTest::newRow("trail byte 5c is data")
        << QByteArray(R"({\rtf1 \'95\'5c\'8e\'a6})") << u"表示"_qs;
    // An escaped backslash can supply the trail byte for a pending lead byte.
    QTest::newRow("trail byte 5c as escaped backslash")
        << QByteArray(R"({\rtf1 \'83\\x})") << u"ソx"_qs;
    QTest::newRow("space after control word is its end")
        << QByteArray(R"({\rtf1\pard\plain\f2\fs18  two spaces})") << u" two spaces"_qs;
    QTest::newRow("tab") << QByteArray(R"({\rtf1 a\tab b\tab\'82\'a0})") << u"a\tb\tあ"_qs;
    QTest::newRow("literal backslash and braces")
        << QByteArray(R"({\rtf1 \\\{x\}})") << u"\\{x}"_qs;
    // Unknown words are dropped together with their parameters; in `\qux99x` the `x` ends the
    // number and is text.
    QTest::newRow("unknown control words ignored")
        << QByteArray(R"({\rtf1 a\foo b\bar-12 c\qux99x})") << u"abcx"_qs;
    QTest::newRow("fchars and lchars skipped")
        << QByteArray(R"({\rtf1{\*\fchars !%),\'81\'41\'81\'42}{\*\lchars $(\'81\'75}x})")
        << u"x"_qs;
    QTest::newRow("font table not shown")
        << QByteArray(header + R"(\pard\plain\f2\fs18 x})") << u"x"_qs;
    QTest::newRow("colour table and info skipped")
        << QByteArray(R"({\rtf1{\colortbl\red0\green0\blue0;}{\info{\title T}{\author A}}x})")
        << u"x"_qs;
    // A `\*` destination is skipped up to its matching brace, including nested groups, `\par` and
    // escapes inside it.
    QTest::newRow("unknown starred destination skipped whole")
        << QByteArray(R"({\rtf1 a{\*\foo b{\par c}\'82\'a0}d})") << u"ad"_qs;
    QTest::newRow("unicode with fallback") << QByteArray(R"({\rtf1 \u12354?x})") << u"あx"_qs;
    // Negative values count from 65536: −30616 + 65536 = 34920.
    QTest::newRow("unicode negative") << QByteArray(R"({\rtf1 \u-30616?})") << u"表"_qs;
    QTest::newRow("unicode escaped fallback")
        << QByteArray(R"({\rtf1\uc2 \u12354\'82\'a0x})") << u"あx"_qs;
    // After the space, the four bytes `{`, `}`, `\` and `\` are binary data, leaving `b` as text.
    QTest::newRow("binary data skipped") << QByteArray(R"({\rtf1 a\bin4 {}\\b})") << u"ab"_qs;
    // A backslash followed by a newline breaks the line like `\par`.
    QTest::newRow("backslash newline ends a line") << QByteArray("{\\rtf1 a\\\nb}") << u"a\nb"_qs;
}

void TestRtfReader::readsText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(RtfReader::toPlainText(rtf), text);
}

void TestRtfReader::survivesMalformedInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // 100000 levels exceed the reader's nesting cap, so `x` is lost while `y` after the groups is
    // kept; 200 levels stay within it.
    const QByteArray deep = QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "y";
    const QByteArray shallow = QByteArray(200, '{') + "x" + QByteArray(200, '}') + "y";

    QTest::newRow("empty") << QByteArray() << QString();
    // Input without an `\rtf1` header is still read as text.
    QTest::newRow("not rtf") << QByteArray("plain words") << u"plain words"_qs;
    QTest::newRow("extra closing braces") << QByteArray(R"(}{\rtf1 a}}b})") << u"ab"_qs;
    // Text in groups that are never closed is still delivered.
    QTest::newRow("missing closing braces") << QByteArray(R"({\rtf1{{a\par b)") << u"a\nb"_qs;
    QTest::newRow("escape cut off at end") << QByteArray(R"({\rtf1 a\')") << u"a"_qs;
    // A single hex digit at the end is not an escape and is kept as text.
    QTest::newRow("escape with one digit at end") << QByteArray(R"({\rtf1 a\'4)") << u"a4"_qs;
    QTest::newRow("escape not hex") << QByteArray(R"({\rtf1 a\'zz})") << u"azz"_qs;
    // A lead byte cut off by `\par` becomes U+FFFD; the pair after it still decodes.
    QTest::newRow("lone lead byte before par")
        << QByteArray(R"({\rtf1 \'95\par \'82\'a0})") << u"\uFFFD\nあ"_qs;
    QTest::newRow("lone lead byte before tab")
        << QByteArray(R"({\rtf1 \'95\tab x})") << u"\uFFFD\tx"_qs;
    QTest::newRow("lone lead byte at group end")
        << QByteArray(R"({\rtf1{\'95}A})") << u"\uFFFDA"_qs;
    QTest::newRow("lone lead byte at end") << QByteArray(R"({\rtf1 a\'95)") << u"a\uFFFD"_qs;
    QTest::newRow("undecodable byte") << QByteArray(R"({\rtf1 \'ffa})") << u"\uFFFDa"_qs;
    QTest::newRow("backslash at end") << QByteArray(R"({\rtf1 a\)") << u"a"_qs;
    QTest::newRow("control word at end") << QByteArray(R"({\rtf1 a\par)") << u"a"_qs;
    QTest::newRow("parameter at end") << QByteArray(R"({\rtf1 a\fs12)") << u"a"_qs;
    // None of the oversized parameters removes or garbles any of the four letters.
    QTest::newRow("huge parameters")
        << QByteArray(R"({\rtf1\fs99999999999 a\f-99999999999 b\u99999999999 c\uc99999999999 d})")
        << u"abcd"_qs;
    // An oversized `\bin` swallows the rest of the input.
    QTest::newRow("huge binary length") << QByteArray(R"({\rtf1 a\bin99999999999 bc})") << u"a"_qs;
    // Both a raw NUL and an escaped zero byte are dropped.
    QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a") + '\0' + "b\\'00c}" << u"abc"_qs;
    QTest::newRow("nesting within the cap") << shallow << u"xy"_qs;
    QTest::newRow("nesting beyond the cap dropped") << deep << u"y"_qs;
    QTest::newRow("overlong control word")
        << QByteArray("{\\rtf1 a\\" + QByteArray(5000, 'p') + " b}") << u"ab"_qs;
}

void TestRtfReader::survivesMalformedInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(RtfReader::toPlainText(rtf), text);
}

void TestRtfReader::staysLinear_data()
{
    QTest::addColumn<QByteArray>("rtf");

    // n is 1048576; each row repeats its pattern n divided by the pattern's length times, so every
    // input is about one megabyte.
    constexpr int n = 1 << 20;
    QTest::newRow("open braces") << QByteArray(n, '{');
    QTest::newRow("close braces") << QByteArray(n, '}');
    QTest::newRow("empty groups") << QByteArray("{}").repeated(n / 2);
    QTest::newRow("lead bytes") << QByteArray(R"(\'95)").repeated(n / 4);
    QTest::newRow("pars") << QByteArray(R"(\par)").repeated(n / 4);
    QTest::newRow("tabs") << QByteArray(R"(\tab)").repeated(n / 4);
    // The pattern is 12 bytes, hence n / 12.
    QTest::newRow("format changes") << QByteArray(R"({\f1\fs20 a})").repeated(n / 12);
    QTest::newRow("backslashes") << QByteArray(n, '\\');
    QTest::newRow("cut escapes") << QByteArray(R"(\')").repeated(n / 2);
    QTest::newRow("one long word") << "\\" + QByteArray(n, 'a');
    QTest::newRow("one long number") << "\\fs" + QByteArray(n, '9');
    // A huge fallback count turns every following `a` into skipped fallback.
    QTest::newRow("fallback skip") << R"(\uc999999999\u1)" + QByteArray(n, 'a');
    QTest::newRow("font names") << R"({\fonttbl)" + QByteArray(R"(\f7 a;)").repeated(n / 6);
}

void TestRtfReader::staysLinear()
{
    QFETCH(QByteArray, rtf);
    QElapsedTimer timer;
    timer.start();
    // Only the elapsed time matters, so the result is discarded.
    RtfReader::toPlainText(rtf);
    // A megabyte takes well under a second; anything quadratic would take hours.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed()) + " ms"));
}

void TestRtfReader::appliesFontsAndSizes_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");

    // Sizes are in half-points: `\fs18` gives 9 points and `\fs30` gives 15.
    const QByteArray body = R"(\pard\plain\f2\fs18 )";
    QTest::newRow("body opener") << header + body + "x}" << gothic << 9.0;
    // `\plain` without `\f` selects font 0 and 12 points.
    QTest::newRow("font 0 is the default")
        << header + R"(\plain x})" << u"MS Sans Serif"_qs << 12.0;
    QTest::newRow("other font in a group")
        << header + body + R"({\f1\fs30 x}})" << u"Symbol"_qs << 15.0;
    // The inner group holds only format words and their delimiting space, so no text takes its
    // format and `x` gets the outer one.
    QTest::newRow("group end restores") << header + body + R"({\f1\fs30 }x})" << gothic << 9.0;
    QTest::newRow("plain resets") << header + body + R"(\plain x})" << u"MS Sans Serif"_qs << 12.0;
    QTest::newRow("font table without entry groups")
        << QByteArray(R"({\rtf1{\fonttbl\f0 Alpha;\f1 Beta;}\f1 x})") << u"Beta"_qs << 12.0;
    // The size saturates at 1638 points.
    QTest::newRow("huge size clamped")
        << header + body + R"(\fs99999999999 x})" << gothic << 1638.0;
}

void TestRtfReader::appliesFontsAndSizes()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, family);
    QFETCH(qreal, points);

    QTextDocument doc;
    RtfReader::load(rtf, doc);
    // Checking the text first makes sure the inspected format belongs to `x`.
    QCOMPARE(doc.toPlainText(), u"x"_qs);
    const QTextCharFormat format = firstCharFormat(doc);
    // The character format must name exactly one family.
    QCOMPARE(format.fontFamilies().toStringList(), QStringList{family});
    QCOMPARE(format.fontPointSize(), points);
}

void TestRtfReader::tabStopsFollowDeftab_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<qreal>("dotsPerInch");
    QTest::addColumn<qreal>("pixels");

    // 1440 twips make an inch; the viewer says how many pixels that is.
    QTest::newRow("stored documents") << header + "}" << 96.0 << 48.0;
    // Without `\deftab` the stop is 720 twips, half an inch: 96 / 2 = 48 pixels.
    QTest::newRow("none given") << QByteArray(R"({\rtf1 x})") << 96.0 << 48.0;
    QTest::newRow("one inch") << QByteArray(R"({\rtf1\deftab1440 x})") << 96.0 << 96.0;
    // A negative value is ignored, so the half-inch default remains.
    QTest::newRow("nonsense ignored") << QByteArray(R"({\rtf1\deftab-5 x})") << 96.0 << 48.0;
    // At 144 dots per inch, half an inch is 72 pixels.
    QTest::newRow("a denser viewer") << header + "}" << 144.0 << 72.0;
}

void TestRtfReader::tabStopsFollowDeftab()
{
    QFETCH(QByteArray, rtf);
    QFETCH(qreal, dotsPerInch);
    QFETCH(qreal, pixels);
    QTextDocument doc;
    // The third argument converts twips to pixels: 720 twips at 96 dpi gives 720 / 1440 × 96 = 48
    // pixels.
    RtfReader::load(rtf, doc, dotsPerInch);
    QCOMPARE(doc.defaultTextOption().tabStopDistance(), pixels);
}

void TestRtfReader::replacesDocumentContents()
{
    QTextDocument doc;
    doc.setPlainText(u"old text\nold line"_qs);
    // The viewer's own settings stay: the pass-line table must not wrap.
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    doc.setDefaultTextOption(option);

    // Loading replaces the old text entirely, leaves no undo step and keeps the existing text
    // option.
    RtfReader::load(R"({\rtf1 new})", doc);
    QCOMPARE(doc.toPlainText(), u"new"_qs);
    QVERIFY(!doc.isUndoAvailable());
    QCOMPARE(doc.defaultTextOption().wrapMode(), QTextOption::NoWrap);
}

QTEST_GUILESS_MAIN(TestRtfReader)
#include "test_rtfreader.moc"
