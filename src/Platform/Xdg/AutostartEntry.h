#pragma once

#include <QString>

#include <optional>

namespace lumaro {

// The desktop's autostart entry of one program: "<autostart directory>/<file name>". Only an entry
// this class wrote (it carries our marker key) is ever replaced or removed; anything else found at
// that path belongs to someone else and is left exactly as it is.
class AutostartEntry {
public:
    enum class State {
        absent,  // no file, or a file marked Hidden (the desktop treats it as deleted)
        disabledByDesktop,  // our entry, switched off in the desktop's startup settings
        ours,
        foreign,
        unreadable,
        unusableDirectory,
    };

    enum class Failure {
        none,
        unusableDirectory,  // cannot be created, is not a directory, or is not writable
        foreignFile,
        unreadableFile,
        writeFailed,
        removeFailed,
    };

    struct Result {
        Failure failure = Failure::none;
        // The system's own words for a failed file operation, when it gave any.
        QString detail;
        bool ok() const { return failure == Failure::none; }
    };

    AutostartEntry(QString directory, QString fileName, QString programPath);

    // "autostart" in the user's configuration folder (XdgBaseDirectory::configHome); none without one.
    static std::optional<QString> standardDirectory();

    QString filePath() const;
    const QString& directory() const { return m_directory; }

    State state() const;
    // What keeps an entry in this state from being written; none for an absent entry or ours.
    static Failure failureToWrite(State state);
    // Writes (atomically) an entry that starts the program; refuses to replace someone else's file.
    Result write() const;
    // Removes our entry; an absent or hidden file is fine, someone else's file is refused.
    Result remove() const;
    // Points our entry's Exec line at this program when it starts another one (a copy that has moved or
    // was installed elsewhere since): the entry starts the program the user runs now. Its other lines,
    // the desktop's own switch among them, stay as they are; no entry or someone else's is left alone.
    Result followProgram() const;

    // The whole entry for a program at the given path.
    static QString contents(const QString& programPath);
    // One argument of an Exec line: quoted when it holds a reserved character, with '"', '`', '$'
    // and '\' escaped inside the quotes and '%' doubled.
    static QString quoteExecArgument(const QString& argument);
    // A string value of a desktop entry: backslash, newline, tab and carriage return escaped.
    static QString escapeValue(const QString& value);

private:
    QString m_directory;
    QString m_fileName;
    QString m_programPath;
};

}  // namespace lumaro
