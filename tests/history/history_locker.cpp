// Holds a history file's write lock for the tests, as another copy of the program or a backup
// tool would: reads "lock" and "release" from stdin, answers "locked" and "released" on stdout;
// "hold MS" takes the lock, answers "locked", keeps it MS milliseconds whatever the caller does,
// lets it go and answers "released" with the time it did, in milliseconds since the epoch.
// Usage: history_locker FILE
#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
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
            if (line.rfind("hold ", 0) == 0) {
                if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
                    return 1;
                std::printf("locked\n");
                std::fflush(stdout);
                QThread::msleep(std::stoul(line.substr(5)));
                if (!query.exec(QStringLiteral("COMMIT")))
                    return 1;
                std::printf("released %lld\n", QDateTime::currentMSecsSinceEpoch());
                std::fflush(stdout);
                continue;
            }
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
