#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace varn {

// The line on which each value of a JSON text stands, by its path ("sections[0].slots[3].correct"),
// since QJsonDocument keeps no positions. Made from text QJsonDocument has already accepted; on
// anything else it stops where it cannot follow and knows the lines it has seen.
class JsonLocator {
public:
    explicit JsonLocator(const QByteArray &json);

    // The line (from 1) of the value at path, or of the nearest enclosing value found; 1 for
    // the whole text.
    int line(const QString &path) const;

    // The line of a byte offset, for the parser's errors.
    static int lineOfOffset(const QByteArray &json, qsizetype offset);

private:
    void value(const QString &path, int depth);
    QString string();
    void skipSpace();

    const QByteArray &m_json;
    qsizetype m_pos = 0;
    int m_line = 1;
    bool m_stuck = false;
    QHash<QString, int> m_lines;
};

} // namespace varn
