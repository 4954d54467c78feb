#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace varn {

// Reads the RTF of the program's stored documents (code page 932 text, a font table, plain
// lines ended by \par) into a QTextDocument for a read-only viewer. Anything it does not
// understand is ignored; malformed input yields whatever text could be recovered.
class RtfReader {
public:
    // Replaces the contents of doc. Tab stops are laid out for a viewer of the given logical
    // dots per inch.
    static void load(const QByteArray &rtf, QTextDocument &doc, qreal dotsPerInch = 96.0);
    // The text load() would show, lines joined with "\n".
    static QString toPlainText(const QByteArray &rtf);
};

} // namespace varn
