#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace lumaro {

// What a desktop entry tells about an installed application.
struct DesktopEntry {
    // The desktop-file id, for example "org.example.Editor.desktop".
    QString id;
    // Its Name in the catalog's language where the entry has one, else its plain Name.
    QString name;
    QString startupWMClass;
    // Its Icon: a name in the icon theme or an absolute path; empty without one.
    QString icon {};

    friend bool operator==(const DesktopEntry&, const DesktopEntry&) = default;
};

// The desktop entries of the installed applications, found by desktop-file id or by the window class
// their windows announce. Only the keys that name an application are read. The entries are read on
// the first lookup, and again on refresh() when one of the directories has changed since: a caller
// refreshes once per task and then looks up as often as it needs without touching the disk. Main
// thread only.
class DesktopEntryCatalog {
public:
    // Directories in order of precedence: an entry hides the entries of the same id in later ones.
    DesktopEntryCatalog(QStringList directories, const QLocale& locale);
    // The user's and the system's application directories, names in the system's language.
    static DesktopEntryCatalog system();

    const QLocale& locale() const { return m_locale; }

    // Reads the entries again if a directory has changed since they were read.
    void refresh();

    std::optional<DesktopEntry> entry(const QString& id) const;
    // The entry whose StartupWMClass is the window's class, else its instance name.
    std::optional<DesktopEntry> entryForWindowClass(
        const QString& windowClass, const QString& instance) const;

private:
    struct Record {
        DesktopEntry entry;
        // Hidden entries and entries without a name count as deleted, and still hide later ones.
        bool isUsable = false;
    };

    const std::map<QString, Record>& records() const;
    std::vector<QDateTime> directoryStamps() const;
    void load() const;
    Record read(const QString& path, const QString& id) const;

    QStringList m_directories;
    QLocale m_locale;
    mutable std::optional<std::vector<QDateTime>> m_loadedStamps;
    mutable std::map<QString, Record> m_records;
    // The id of the first usable entry, by id, for each StartupWMClass.
    mutable std::map<QString, QString> m_idsByWindowClass;
};

}  // namespace lumaro
