#include "RtfReader.h"

#include <QByteArray>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Not copied and not NUL-terminated, so any read past the end shows up.
    const QByteArray rtf =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    varn::RtfReader::load(rtf, doc);
    // A second load into the same document must start from nothing.
    varn::RtfReader::load(rtf, doc);
    const QString once = doc.toPlainText();
    if (once != varn::RtfReader::toPlainText(rtf))
        __builtin_trap();
    return 0;
}
