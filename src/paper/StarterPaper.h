#pragma once

#include <QString>

#include <optional>

namespace varn {

// A small paper for a teacher to start from (`varn --new-paper DIR`): two sections of geography,
// four slots (one of them ○×), a figure drawn here and its text, a Markdown question document,
// 解説 and the reasons each wrong choice is wrong, the time, three pass lines and an average.
// It reads as it is written, with no fault and no warning.

// Writes it into folder, made when missing: a folder that already holds anything is refused,
// since a teacher's files are never written over. Returns why not, in English, for the terminal;
// what was written before a failure is removed again. Draws its figure without fonts: needs no
// display and no QGuiApplication.
std::optional<QString> writeStarterPaper(const QString &folder);

} // namespace varn
