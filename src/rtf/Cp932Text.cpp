#include "Cp932Text.h"

namespace varn {

namespace {

bool isLeadByte(uchar b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

} // namespace

Cp932Text::Cp932Text() : m_decoder("windows-31j", QStringConverter::Flag::Stateless)
{
    if (!m_decoder.isValid())
        m_decoder = QStringDecoder("Shift_JIS", QStringConverter::Flag::Stateless);
}

QString Cp932Text::decode(QByteArrayView bytes)
{
    // The decoder drops a lead byte whose trail never came without a trace; show it.
    bool danglingLead = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (isLeadByte(uchar(bytes[i]))) {
            danglingLead = i + 1 == bytes.size();
            ++i;
        }
    }
    if (danglingLead)
        bytes.chop(1);
    QString text = m_decoder.isValid() ? QString(m_decoder(bytes)) : QString::fromLatin1(bytes);
    // The decoder marks an undecodable byte with SUB.
    text.replace(QChar(0x1A), QChar::ReplacementCharacter);
    if (danglingLead)
        text += QChar::ReplacementCharacter;
    return text;
}

} // namespace varn
