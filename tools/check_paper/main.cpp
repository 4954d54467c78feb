// varn-check-paper PATH...: checks each paper folder or .varnpaper file as the program reads it,
// printing one line for a paper that reads, or one line a fault; exits 1 when any has a fault.
#include "LibArchiveZipReader.h"
#include "Paper.h"
#include "ZipReaders.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Not installed beside a zip module: it reads zips itself.
    varn::setZipReaders(varn::linkedZipReaders());
    const QStringList paths = app.arguments().mid(1);
    if (paths.isEmpty()) {
        std::fputs("usage: varn-check-paper PAPER-FOLDER|FILE.varnpaper...\n", stderr);
        return 2;
    }
    bool allRead = true;
    for (const QString &path : paths) {
        const varn::PaperCheck check = varn::checkPaper(path);
        allRead = allRead && check.ok;
        for (const QString &line : check.lines)
            std::fprintf(check.ok ? stdout : stderr, "%s\n", qUtf8Printable(line));
    }
    return allRead ? 0 : 1;
}
