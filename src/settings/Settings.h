#pragma once

#include <QString>
#include <initializer_list>
#include <optional>
#include <utility>

namespace varn {

// A paper as remembered: its id, its title and where it was read from.
struct RememberedPaper {
    QString id;
    QString title;
    QString path;
};

// The choices a student makes that are remembered between runs, all in one file (varn.conf, in
// INI form). Each choice has a key of its own; the keys and the forms of their values are those
// the files of earlier versions hold, so that what a student chose survives an upgrade. It holds
// no value itself: each read opens the file as it is, and each write keeps the other keys.
class Settings {
public:
    // Remembers nothing (--no-history): every read finds nothing, and a write keeps nothing,
    // writes no file, and is no failure.
    Settings() = default;
    explicit Settings(QString filePath);

    // $XDG_CONFIG_HOME/varn/varn.conf (~/.config/varn/ when it is unset).
    static QString defaultFilePath();

    // The file; empty when nothing is remembered.
    const QString &filePath() const { return m_filePath; }

    // An exam time as remembered: whole minutes, or none for no limit. Which times may be
    // chosen is the attempt's to judge (ExamTime, the same type).
    using Minutes = std::optional<int>;
    // The exam time chosen last; none when none is stored, or what is stored is no number of
    // minutes.
    std::optional<Minutes> examTime() const;
    // Each write makes the file's folder when first needed, and returns false when the choice
    // could not be kept.
    bool setExamTime(Minutes time) const;

    // The exam time chosen last for a paper that has a time of its own, by the paper's id; read
    // and written as examTime is.
    std::optional<Minutes> examTimeFor(const QString &paperId) const;
    bool setExamTimeFor(const QString &paperId, Minutes time) const;

    // The paper chosen last; none when no paper's id is stored.
    std::optional<RememberedPaper> paper() const;
    bool setPaper(const RememberedPaper &paper) const;

private:
    // An exam time's value, read and written in one form whatever key holds it.
    std::optional<Minutes> minutesAt(const QString &key) const;
    bool setMinutesAt(const QString &key, Minutes time) const;
    // Writes the keys given, in one go, keeping every other key of the file.
    bool write(std::initializer_list<std::pair<QString, QString>> values) const;

    QString m_filePath;
};

} // namespace varn
