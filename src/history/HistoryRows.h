#pragma once

// Inside the history only: an attempt's rows as records and back. Times are UTC in ISO 8601
// text, ticks a list of box numbers, the kind a name, the outline JSON arrays.

#include "AttemptRecord.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <map>

namespace varn::historydb {

// The columns of a query's rows, found by name once for all its rows.
class Columns {
public:
    explicit Columns(const QSqlQuery &query) : m_record(query.record()) {}
    int operator[](const char *name) const { return m_record.indexOf(QLatin1String(name)); }
    int operator[](const QString &name) const { return m_record.indexOf(name); }

private:
    QSqlRecord m_record;
};

// An attempt from a row of the attempt table, with no outline, sections or slots yet.
AttemptRecord attemptFrom(const QSqlQuery &query, const Columns &c);
// One slot of an attempt, from a row of the slot table. A number that is no slot is passed over.
void readSlot(const QSqlQuery &query, const Columns &c, AttemptRecord &record);
// A section's score, from a row of the section table. A number past the outline's sections (one
// the outline lacks) is kept, within reason; one that is no section at all is passed over.
void readSection(int number, int points, AttemptRecord &record);

// The outlines of the papers, by paper id and identity.
using Outlines = std::map<QString, PaperOutline>;
// Adds the outline a row of the paper table holds.
void readOutline(const QSqlQuery &query, const Columns &c, Outlines &outlines);
// Gives the record its version's outline, its slots and sections as many as the outline has. A
// record with no outline (a file changed by hand) keeps the built-in paper's when it is that
// paper, and is given none otherwise.
void giveOutline(AttemptRecord &record, const Outlines &outlines);

// The values of the record's rows, bound in the order of schema::attemptWrittenColumns(),
// schema::slotColumns() and schema::outlineColumns().
void bindAttempt(QSqlQuery &query, const AttemptRecord &record);
void bindSlot(QSqlQuery &query, qint64 attemptId, int number, const SlotRecord &slot);
void bindOutline(QSqlQuery &query, const AttemptRecord &record);

} // namespace varn::historydb
