/*
 * Indexes the desktop entries found under a list of directories and answers lookups from memory. A
 * lookup goes through records(), which runs load() the first time; load() notes the directories'
 * modification times, has read() parse one file per id, and then derives the window-class index
 * from the usable records. Both maps are rebuilt together, so an id in the class index has its
 * record in m_records. The loaded state is mutable because const lookups fill it.
 */
#include "Platform/Xdg/DesktopEntryCatalog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumaro {

namespace {

// Larger files are not desktop entries of applications.
constexpr qint64 maximumDesktopEntrySize = qint64 {256} * 1024;

// Undoes the escapes of a desktop-entry string value.
QString unescaped(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype index = 0; index < value.size(); ++index) {
        const QChar character = value[index];
        // A backslash that ends the value has nothing to escape and is kept as it is.
        if (character != QLatin1Char('\\') || index + 1 == value.size()) {
            result.append(character);
            continue;
        }
        // The increment steps onto the escaped character, so the loop does not see it again. An
        // unknown escape loses its backslash: "\;" becomes ";", and a doubled backslash becomes
        // one.
        switch (value[++index].unicode()) {
        case 's': result.append(QLatin1Char(' ')); break;
        case 'n': result.append(QLatin1Char('\n')); break;
        case 't': result.append(QLatin1Char('\t')); break;
        case 'r': result.append(QLatin1Char('\r')); break;
        default: result.append(value[index]); break;
        }
    }
    return result;
}

// The text of a small regular file. Opened without waiting, so that an entry that is (or leads to) a pipe or
// a device nobody serves cannot hold the caller.
std::optional<QString> readEntryFile(const QString& path)
{
    QFile file;
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0 || !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // QFile takes over the descriptor only when its open succeeds; after a failure it must be
        // closed here.
        if (descriptor >= 0)
            ::close(descriptor);
        return std::nullopt;
    }
    struct stat status { };
    // Asks the open descriptor, not the path, so the file checked is the one read. From here on
    // each return closes it through QFile.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)
        || status.st_size > maximumDesktopEntrySize)
        return std::nullopt;
    // Capped again, since the file may have grown after the size check.
    const QByteArray bytes = file.read(maximumDesktopEntrySize);
    // Tells a failed read from an empty file, which yields empty text and later an unusable
    // record.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

}  // namespace

DesktopEntryCatalog::DesktopEntryCatalog(QStringList directories, const QLocale& locale)
    : m_directories(std::move(directories))
    , m_locale(locale)
{
}

DesktopEntryCatalog DesktopEntryCatalog::system()
{
    return DesktopEntryCatalog(
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation), QLocale::system());
}

std::optional<DesktopEntry> DesktopEntryCatalog::entry(const QString& id) const
{
    const auto& all = records();
    const auto found = all.find(id);
    if (found == all.end() || !found->second.isUsable)
        return std::nullopt;
    return found->second.entry;
}

std::optional<DesktopEntry> DesktopEntryCatalog::entryForWindowClass(
    const QString& windowClass, const QString& instance) const
{
    // Must come before the loop: the first call also fills m_idsByWindowClass.
    const auto& all = records();
    for (const QString& name : {windowClass, instance}) {
        const auto found = name.isEmpty() ? m_idsByWindowClass.end() : m_idsByWindowClass.find(name);
        if (found != m_idsByWindowClass.end())
            return all.at(found->second).entry;
    }
    return std::nullopt;
}

void DesktopEntryCatalog::refresh()
{
    // Before the first lookup there is nothing to renew. A missing directory has an invalid time,
    // which equals another invalid one, so a reload follows only once it appears.
    if (m_loadedStamps && m_loadedStamps != directoryStamps())
        load();
}

const std::map<QString, DesktopEntryCatalog::Record>& DesktopEntryCatalog::records() const
{
    if (!m_loadedStamps)
        load();
    return m_records;
}

std::vector<QDateTime> DesktopEntryCatalog::directoryStamps() const
{
    std::vector<QDateTime> stamps;
    for (const QString& directory : m_directories)
        stamps.push_back(QFileInfo(directory).lastModified());
    return stamps;
}

void DesktopEntryCatalog::load() const
{
    // Taken before the files are read: a directory that changes during the load then differs at
    // the next refresh(), instead of being missed.
    m_loadedStamps = directoryStamps();
    m_records.clear();
    for (const QString& directory : m_directories) {
        const QDir base(directory);
        QDirIterator files(
            directory, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            // For example, "tools/edit.desktop" below the base gets the id "tools-edit.desktop".
            const QString path = files.next();
            // Entries in subdirectories have ids with a dash for each slash.
            const QString id = base.relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            // The first file with an id wins, even when its record is unusable; later ones are not
            // opened.
            if (!m_records.count(id))
                m_records.emplace(id, read(path, id));
        }
    }
    m_idsByWindowClass.clear();
    for (const auto& [id, record] : m_records) {
        // The map runs in id order and try_emplace keeps the first: if "a.desktop" and "b.desktop"
        // share a class, it leads to "a.desktop".
        if (record.isUsable && !record.entry.startupWMClass.isEmpty())
            m_idsByWindowClass.try_emplace(record.entry.startupWMClass, id);
    }
}

DesktopEntryCatalog::Record DesktopEntryCatalog::read(const QString& path, const QString& id) const
{
    const auto text = readEntryFile(path);
    if (!text)
        return {{id, {}, {}}, false};
    // For "de_AT" the keys tried are Name[de_AT], Name[de] and Name, in that order.
    const QString language = m_locale.name().section(QLatin1Char('_'), 0, 0);
    const QString localizedKeys[] = {QStringLiteral("Name[%1]").arg(m_locale.name()),
        QStringLiteral("Name[%1]").arg(language), QStringLiteral("Name")};
    std::map<QString, QString> values;
    bool inMainGroup = false;
    for (const QStringView entryLine : QStringView(*text).tokenize(u'\n')) {
        const QString line = entryLine.trimmed().toString();
        if (line.startsWith(QLatin1Char('['))) {
            // The groups after it (actions) are not the application's.
            if (inMainGroup)
                break;
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const auto separator = line.indexOf(QLatin1Char('='));
        if (!inMainGroup || separator <= 0)
            continue;
        // Trimmed before unescaping, so a leading or trailing space written as "\s" survives. When
        // a key occurs twice, emplace keeps the first value.
        values.emplace(line.left(separator).trimmed(), unescaped(line.mid(separator + 1).trimmed()));
    }

    // A key the file lacks reads as an empty string through operator[].
    Record record {{id, {}, values[QStringLiteral("StartupWMClass")], values[QStringLiteral("Icon")]}, false};
    for (const QString& key : localizedKeys) {
        if (!values[key].isEmpty()) {
            record.entry.name = values[key];
            break;
        }
    }
    record.isUsable
        = !record.entry.name.isEmpty() && values[QStringLiteral("Hidden")] != QStringLiteral("true");
    return record;
}

}  // namespace lumaro
