// Holds a history file's write lock for the tests, as another copy of the program or a backup
// tool would: reads "lock" and "release" from stdin, answers "locked" and "released" on stdout.
// Usage: history_locker FILE
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
        if (!db.open()) {
            std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
            return 1;
        }
        QSqlQuery query(db);
        std::string line;
        while (std::getline(std::cin, line)) {
            const bool lock = line == "lock";
            if (!lock && line != "release")
                continue;
            if (!query.exec(lock ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("COMMIT"))) {
                std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
                return 1;
            }
            std::printf("%s\n", lock ? "locked" : "released");
            std::fflush(stdout);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    return 0;
}
