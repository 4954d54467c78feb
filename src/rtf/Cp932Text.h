#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace varn {

// Decodes runs of code page 932 bytes. Each run is decoded whole, so nothing carries over from
// one run to the next, and a byte that cannot be decoded shows as U+FFFD instead of vanishing.
class Cp932Text {
public:
    Cp932Text();
    QString decode(QByteArrayView bytes);

private:
    QStringDecoder m_decoder;
};

} // namespace varn
