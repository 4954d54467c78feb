#pragma once

#include "PaperFault.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include <optional>

namespace varn {

// What a teacher most often writes that JSON does not take, told as what it is, on its own line,
// rather than as the parser's "unterminated object" on some later line.

// The mistakes found in a JSON text the parser refused (a comment, a comma before a closing
// bracket, a full-width digit or sign outside quotes), each a fault of `file` at its line, and
// the text with each of them put right. What is put right keeps its length in bytes and its
// line breaks, so that every later line and offset stays where it was, and the rest of the
// text can still be parsed and checked.
struct JsonMistakes {
    PaperFaults faults;
    QByteArray mended;
};
JsonMistakes findJsonMistakes(const QByteArray &json, const QString &file);

// A paper.json parsed. Where the parser refuses it, the faults say what a teacher wrote by
// mistake (text in another encoding, a comment, a comma too many, a full-width digit); those
// mistakes put right, the text is parsed again, so that what else is wrong is found in the same
// check. document is there when the text, as written or mended, parses; text is what it was
// parsed from, its lines where the teacher's are.
struct ParsedJson {
    std::optional<QJsonDocument> document;
    QByteArray text;
    PaperFaults faults;
};
ParsedJson parseJson(const QByteArray &json, const QString &file);

// The number a string holds, as it is to be written without its quotes ("15" for " 15" or
// "１５"), or empty when the string is not a number.
QString numberInQuotes(const QString &text);

// The offset of the first byte that does not belong to UTF-8 text, or -1 when every byte does.
qsizetype firstNonUtf8Byte(const QByteArray &bytes);

// The encoding a text that is not UTF-8 looks like ("Shift_JIS", "EUC-JP", "UTF-16"), or empty
// when it looks like none of them.
QString likelyEncoding(const QByteArray &bytes);

} // namespace varn
