/*
 * Manages one autostart desktop file while leaving alone those written by others. state()
 * classifies the path from the file system and the parsed keys, and write(), remove() and
 * followProgram() each consult it before they touch anything. write() replaces the whole file,
 * whereas followProgram() changes just the Exec line. Nothing is cached, so each call sees the
 * disk as it is then.
 */
#include "Platform/Xdg/AutostartEntry.h"

#include "Platform/AtomicFile.h"
#include "Platform/Xdg/XdgBaseDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <optional>

namespace lumaro {

namespace {

// Tells our entries from others: contents() writes it and state() looks for it, so a changed key
// would make entries already on disk count as foreign.
const QString markerKey = QStringLiteral("X-Velderan-Lumaro-Autostart");
// Anything bigger is not an entry we wrote.
constexpr qint64 maximumAutostartEntrySize = qint64 {64} * 1024;

// The keys of the [Desktop Entry] group, values unescaped; none when the file is not a desktop entry.
std::optional<std::map<QString, QString>> desktopEntryKeys(const QByteArray& bytes)
{
    std::map<QString, QString> keys;
    bool inMainGroup = false;
    bool sawMainGroup = false;
    for (const QByteArray& rawLine : bytes.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Keys of other groups, such as desktop actions, are checked for form but not stored.
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
            sawMainGroup = sawMainGroup || inMainGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // A line with no "=" or with nothing before it makes the whole file count as no desktop
        // entry, in whichever group it stands.
        if (equals <= 0)
            return std::nullopt;
        // A repeated key keeps its last value.
        if (inMainGroup)
            keys[line.left(equals).trimmed()] = line.mid(equals + 1).trimmed();
    }
    if (!sawMainGroup)
        return std::nullopt;
    return keys;
}

bool isTrue(const std::map<QString, QString>& keys, const QString& key)
{
    const auto found = keys.find(key);
    return found != keys.end() && found->second == QStringLiteral("true");
}

bool isFalse(const std::map<QString, QString>& keys, const QString& key)
{
    const auto found = keys.find(key);
    return found != keys.end() && found->second == QStringLiteral("false");
}

// A missing directory is fine when its nearest existing ancestor lets us create it.
bool isUsableDirectory(const QString& directory)
{
    QFileInfo info(directory);
    // Climbs to the first path that exists. A dangling link does not exist but is a link, so it
    // stops the climb and fails the directory test below instead of being skipped.
    while (!info.exists() && !info.isSymLink()) {
        const QString parent = info.absolutePath();
        // The root is its own parent; without this test the loop would not end there.
        if (parent == info.absoluteFilePath())
            return false;
        info = QFileInfo(parent);
    }
    // Creating an entry in a directory takes both write and execute permission.
    return info.isDir() && info.isWritable() && info.isExecutable();
}

}  // namespace

AutostartEntry::AutostartEntry(QString directory, QString fileName, QString programPath)
    : m_directory(std::move(directory))
    , m_fileName(std::move(fileName))
    , m_programPath(std::move(programPath))
{
}

std::optional<QString> AutostartEntry::standardDirectory()
{
    if (const auto configHome = XdgBaseDirectory::configHome())
        return *configHome + QStringLiteral("/autostart");
    return std::nullopt;
}

QString AutostartEntry::filePath() const
{
    return m_directory + u'/' + m_fileName;
}

// The order of the tests decides the answer: kind and size come before reading, and the marker
// before the directory, so a foreign file is reported as foreign even in a read-only directory.
AutostartEntry::State AutostartEntry::state() const
{
    const QFileInfo info(filePath());
    // exists() follows links and is false for a dangling one; the second test sends that case on
    // to be reported as foreign.
    if (!info.exists() && !info.isSymLink())
        return isUsableDirectory(m_directory) ? State::absent : State::unusableDirectory;
    // We never write links or anything but a small regular file.
    if (info.isSymLink() || !info.isFile() || info.size() > maximumAutostartEntrySize)
        return State::foreign;
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return State::unreadable;
    const auto keys = desktopEntryKeys(file.readAll());
    if (!keys)
        return State::foreign;
    // Hidden=true means the entry counts as deleted. It is tested before the marker, so it holds
    // whoever wrote the file: write() may replace it and remove() leaves it in place.
    if (isTrue(*keys, QStringLiteral("Hidden")))
        return isUsableDirectory(m_directory) ? State::absent : State::unusableDirectory;
    if (!isTrue(*keys, markerKey))
        return State::foreign;
    if (!isUsableDirectory(m_directory))
        return State::unusableDirectory;
    // Only an explicit "false" counts as disabled; a missing key leaves the entry enabled.
    return isFalse(*keys, QStringLiteral("X-GNOME-Autostart-enabled")) ? State::disabledByDesktop
                                                                       : State::ours;
}

// The three states that give none are those write() may overwrite. They include disabledByDesktop,
// so writing turns a switched-off entry on again.
AutostartEntry::Failure AutostartEntry::failureToWrite(State state)
{
    switch (state) {
    case State::foreign: return Failure::foreignFile;
    case State::unreadable: return Failure::unreadableFile;
    case State::unusableDirectory: return Failure::unusableDirectory;
    case State::absent:
    case State::disabledByDesktop:
    case State::ours: return Failure::none;
    }
    return Failure::none;
}

AutostartEntry::Result AutostartEntry::write() const
{
    if (const Failure failure = failureToWrite(state()); failure != Failure::none)
        return {failure, {}};
    // state() has only checked that the directory can be made; this makes it, and also succeeds
    // when it is already there.
    if (!QDir().mkpath(m_directory))
        return {Failure::unusableDirectory, {}};
    // The returned optional holds a value only on failure, and that value becomes the detail of
    // the result.
    if (auto failure = writeFileAtomically(filePath(), contents(m_programPath).toUtf8()))
        return {Failure::writeFailed, *failure};
    return {};
}

AutostartEntry::Result AutostartEntry::remove() const
{
    switch (state()) {
    // Nothing to remove counts as success, so a second call does no harm.
    case State::absent: return {};
    case State::foreign: return {Failure::foreignFile, {}};
    case State::unreadable: return {Failure::unreadableFile, {}};
    case State::unusableDirectory: return {Failure::unusableDirectory, {}};
    case State::disabledByDesktop:
    case State::ours: break;
    }
    QFile file(filePath());
    if (!file.remove())
        return {Failure::removeFailed, file.errorString()};
    return {};
}

// Keeps the command in step with the program's present path. Other lines stay as they are, so an
// entry the desktop disabled remains disabled, which write() would not preserve.
AutostartEntry::Result AutostartEntry::followProgram() const
{
    const State current = state();
    // No entry of ours means nothing to follow, and that is no failure.
    if (current != State::ours && current != State::disabledByDesktop)
        return {};
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {Failure::unreadableFile, file.errorString()};
    // Split and join use the same separator, so untouched lines and the final newline come back
    // byte for byte.
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    // Built by the same two calls as in contents(), so an entry written for the same path compares
    // equal below.
    const QByteArray exec = escapeValue(quoteExecArgument(m_programPath)).toUtf8();
    bool inMainGroup = false;
    for (QByteArray& line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            inMainGroup = trimmed == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = trimmed.indexOf('=');
        // Exec lines in other groups belong to other actions and must keep their commands.
        if (!inMainGroup || equals <= 0 || trimmed.left(equals).trimmed() != "Exec")
            continue;
        // Already right: the file is not rewritten.
        if (trimmed.mid(equals + 1).trimmed() == exec)
            return {};
        line = "Exec=" + exec;
        if (auto failure = writeFileAtomically(filePath(), lines.join('\n')))
            return {Failure::writeFailed, *failure};
        // Only the first Exec of the main group is handled.
        return {};
    }
    return {};
}

QString AutostartEntry::contents(const QString& programPath)
{
    // All three values go in through one arg() call, so a "%2" within the program path is not
    // taken for a placeholder.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Lumaro\n"
                          "Comment=Pointer jumps, screen badges and window control for several monitors\n"
                          "Exec=%1\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n"
                          "%3=true\n")
        .arg(escapeValue(quoteExecArgument(programPath)), QStringLiteral(LUMARO_APPLICATION_ID), markerKey);
}

// Follows the quoting rules for Exec: "/opt/my app/100%" has a space, so it comes out in double
// quotes with its percent sign doubled.
QString AutostartEntry::quoteExecArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument needs quotes too, or it would vanish from the command line.
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString quoted;
    for (const QChar c : argument) {
        // Within double quotes only these four characters take a backslash; the other reserved
        // ones are covered by the quotes.
        if (needsQuotes && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            quoted += u'\\';
        quoted += c;
        // A single percent sign starts a field code in Exec, so it is doubled with or without
        // quotes.
        if (c == u'%')
            quoted += u'%';
    }
    return needsQuotes ? u'"' + quoted + u'"' : quoted;
}

// The second layer, for the file format, must run after quoting: "/opt/a$b" is first quoted with
// "\$", and here that backslash is doubled to "\\$". A reader undoes the layers in the reverse
// order.
QString AutostartEntry::escapeValue(const QString& value)
{
    QString escaped;
    for (const QChar c : value) {
        // Each input character is handled once, so the backslashes added here are not escaped
        // again.
        switch (c.unicode()) {
        case '\\': escaped += QStringLiteral("\\\\"); break;
        case '\n': escaped += QStringLiteral("\\n"); break;
        case '\t': escaped += QStringLiteral("\\t"); break;
        case '\r': escaped += QStringLiteral("\\r"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace lumaro
