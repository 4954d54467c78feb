#include "JsonLocator.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace varn {

namespace {

// QJsonDocument nests no deeper than this either.
constexpr int maxDepth = 1024;

} // namespace

JsonLocator::JsonLocator(const QByteArray &json) : m_json(json)
{
    // A byte-order mark, which the parser takes, is no value.
    if (m_json.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
    value(QString(), 0);
}

int JsonLocator::lineOfOffset(const QByteArray &json, qsizetype offset)
{
    return 1 + static_cast<int>(json.left(offset).count('\n'));
}

int JsonLocator::line(const QString &path) const
{
    QString p = path;
    while (!p.isEmpty()) {
        if (const auto it = m_lines.constFind(p); it != m_lines.constEnd())
            return it.value();
        // The enclosing value: drop the last ".name" or "[n]".
        const qsizetype cut =
            std::max(p.lastIndexOf(QLatin1Char('.')), p.lastIndexOf(QLatin1Char('[')));
        p.truncate(std::max<qsizetype>(cut, 0));
    }
    return m_lines.value(QString(), 1);
}

void JsonLocator::skipSpace()
{
    while (m_pos < m_json.size()) {
        const char c = m_json[m_pos];
        if (c == '\n')
            ++m_line;
        else if (c != ' ' && c != '\t' && c != '\r')
            return;
        ++m_pos;
    }
}

QString JsonLocator::string()
{
    // At the opening quote; a string holds no raw newline, so the line does not change.
    const qsizetype start = m_pos++;
    bool escaped = false;
    while (m_pos < m_json.size()) {
        const char c = m_json[m_pos++];
        if (c == '\\') {
            escaped = true;
            ++m_pos;
        } else if (c == '"') {
            const QByteArray raw = m_json.mid(start, m_pos - start);
            if (!escaped)
                return QString::fromUtf8(raw.mid(1, raw.size() - 2));
            // Escapes are rare in names: let the parser decode them.
            return QJsonDocument::fromJson("[" + raw + "]").array().at(0).toString();
        }
    }
    m_stuck = true;
    return {};
}

void JsonLocator::value(const QString &path, int depth)
{
    skipSpace();
    if (m_stuck || m_pos >= m_json.size() || depth > maxDepth) {
        m_stuck = true;
        return;
    }
    m_lines.insert(path, m_line);
    const char c = m_json[m_pos];
    if (c == '{' || c == '[') {
        const bool object = c == '{';
        const char close = object ? '}' : ']';
        ++m_pos;
        for (int index = 0; !m_stuck; ++index) {
            skipSpace();
            if (m_pos >= m_json.size()) {
                m_stuck = true;
                return;
            }
            if (m_json[m_pos] == close) {
                ++m_pos;
                return;
            }
            if (m_json[m_pos] == ',') {
                ++m_pos;
                skipSpace();
            }
            if (object) {
                if (m_pos >= m_json.size() || m_json[m_pos] != '"') {
                    m_stuck = true;
                    return;
                }
                const int keyLine = m_line;
                const QString name = string();
                const QString member = path.isEmpty() ? name : path + QLatin1Char('.') + name;
                skipSpace();
                if (m_pos >= m_json.size() || m_json[m_pos] != ':') {
                    m_stuck = true;
                    return;
                }
                ++m_pos;
                value(member, depth + 1);
                // A member is found on the line of its name.
                m_lines.insert(member, keyLine);
            } else {
                value(path + QStringLiteral("[%1]").arg(index), depth + 1);
            }
        }
        return;
    }
    if (c == '"') {
        string();
        return;
    }
    // A number, true, false or null: up to the next delimiter.
    while (m_pos < m_json.size() && !QByteArrayView(",]} \t\r\n").contains(m_json[m_pos]))
        ++m_pos;
}

} // namespace varn
