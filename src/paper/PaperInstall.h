#pragma once

#include "Paper.h"

#include <QString>
#include <QStringList>

namespace varn {

// What became of adding a paper to the user's papers folder. The words are the window's: this
// says only what happened and where.
struct PaperInstall {
    enum class Result {
        Installed,        // path: where the paper now lies
        BuiltInId,        // its id is the built-in paper's: refused, nothing written
        AlreadyInstalled, // path: what already holds its id or its name; nothing written
        SystemId,         // path: the system paper of its id, which it would hide; nothing written
        Failed,           // path: what could not be made, written or moved; error: why
    };
    Result result = Result::Failed;
    QString path;
    QString error;
};

// The files of the paper a folder copy holds: paper.json and every file its fields name, each
// once, as written in paper.json.
QStringList paperFileNames(const Paper &paper);

// Adds the paper read by readPaper from source (a folder or a .varnpaper file) to
// userPapersFolder(), making the folder when it is missing: a .varnpaper as <id>.varnpaper, a
// folder as <id>/ holding only paperFileNames (links copied as the files they lead to). The copy
// is made under a hidden name and renamed into place, so that a half copy is never listed, and a
// hidden copy an earlier run left unfinished is removed. What already holds the id there (under
// either name, or another paper of that id) is replaced, and a system paper of the id is listed
// in place of, only when replace; the built-in paper's id is always refused. Runs off the GUI
// thread: it reads the user's and the system's papers to find their ids.
PaperInstall installPaper(const QString &source, const Paper &paper, bool replace);

} // namespace varn
