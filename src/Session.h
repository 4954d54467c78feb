#pragma once

#include <QLibraryInfo>
#include <QString>

namespace varn {

// The program's place in the desktop session, in main's order: the session bus, Qt's own texts
// in Japanese, the application's name and icon.

// Called before the QApplication exists: keeps the platform libraries from starting a session bus
// of their own when the desktop provides none.
void useOnlyAnExistingSessionBus();

// Called once the QApplication exists: Qt's own texts (the はい and いいえ of a question, the
// buttons of the input, file and print dialogs) in Japanese, as the rest of the program is,
// whatever the system's language. Reads qtbase_ja.qm from folder; when it cannot, says so on
// standard error and returns false, and those texts stay in English.
bool installQtTranslations(
    const QString &folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

// Names the application for the desktop: its name and its desktop entry at once, and its window
// icon once the first window has been painted.
void presentApplication();

} // namespace varn
