#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace varn {

class Settings;

// The papers a student can sit: the one built into the program, those in the user's papers folder
// and those the system installs (a package's), each named by its id.
struct PaperEntry {
    QString id;
    QString title;
    int questions = 0;
    QString path; // the folder or .varnpaper file; the resource folder for the built-in paper
    bool builtIn = false; // shown as the program's own in the list
};

// The built-in paper as an entry of the list.
PaperEntry builtInEntry();

// $XDG_DATA_HOME/varn/papers (~/.local/share/varn/papers when it is unset).
QString userPapersFolder();
// The papers folders in the order they are searched: the user's first, then the system's
// ($XDG_DATA_DIRS, /usr/share/varn/papers from the package).
QStringList papersFolders();

// Whether an entry of a papers folder is one to read as a paper: a folder holding paper.json, or a
// .varnpaper file.
bool isPaperEntry(const QFileInfo &entry);

// The built-in paper, then every paper of the folders that reads, in folder and name order. A
// paper whose id an earlier one has is passed over, as is a file that is not a paper: each is
// told in skipped, one line a paper. A system paper passed over for a paper of the user's with
// its id is also put in hidden, when given, so that a window can tell whose place the user's
// paper takes.
std::vector<PaperEntry> installedPapers(QStringList *skipped,
                                        std::vector<PaperEntry> *hidden = nullptr);

// What `varn --paper` names, a paper's path or an installed paper's id, as an entry; none when
// it is neither (a path that exists is taken as a path, and read when opened).
std::optional<PaperEntry> paperNamed(const QString &pathOrId);

// The paper chosen last, as the settings remember it: its id and where it was read from; the
// built-in paper by its id alone (files of earlier versions hold it with no path). None when
// none is remembered.
std::optional<PaperEntry> rememberedPaper(const Settings &settings);
// Remembers the paper chosen; false when it could not be kept.
bool rememberPaper(const Settings &settings, const PaperEntry &paper);

} // namespace varn
