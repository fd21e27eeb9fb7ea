/*
 * Turns the state and results of an optional autostart entry into a login-item status and messages
 * for the user. status and unavailableReason ask the entry for its state on each call, so changes
 * made outside the program are noticed. Registering and unregistering pass the entry's result to
 * describe, which gives none on success. Without an entry, the methods that need one answer early.
 */
#include "Settings/SystemLaunchAtLoginService.h"

#include "Platform/Localizer.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace lumaro {

namespace {

struct SettingsProgram {
    const char* name;
    // Null when the program is started without arguments.
    const char* argument;
};

// The desktops' own startup-applications settings, tried in this order.
constexpr SettingsProgram startupSettingsPrograms[] = {
    {"gnome-session-properties", nullptr},
    {"systemsettings", "kcm_autostart"},
};

}  // namespace

SystemLaunchAtLoginService::SystemLaunchAtLoginService(
    std::optional<AutostartEntry> entry, std::function<const Localizer&()> localizer)
    : m_entry(std::move(entry))
    , m_localizer(std::move(localizer))
{
}

QString SystemLaunchAtLoginService::entryFileName(const QString& applicationId)
{
    return applicationId + QStringLiteral(".desktop");
}

LaunchAtLoginStatus SystemLaunchAtLoginService::status() const
{
    if (!m_entry)
        return LaunchAtLoginStatus::unavailable;
    const AutostartEntry::State state = m_entry->state();
    // This test comes before the check for ours, so an entry that could not be written counts as
    // unavailable whatever else its state says.
    if (AutostartEntry::failureToWrite(state) != AutostartEntry::Failure::none)
        return LaunchAtLoginStatus::unavailable;
    return state == AutostartEntry::State::ours ? LaunchAtLoginStatus::enabled
                                                : LaunchAtLoginStatus::disabled;
}

std::optional<QString> SystemLaunchAtLoginService::unavailableReason() const
{
    if (!m_entry)
        return noFolderReason();
    // Uses the same failureToWrite test as status, with an empty detail. A writable state maps to
    // Failure::none, for which describe answers none, so a reason appears exactly when the status
    // is unavailable.
    return describe(*m_entry, {AutostartEntry::failureToWrite(m_entry->state()), {}});
}

std::optional<QString> SystemLaunchAtLoginService::registerLoginItem()
{
    // Registering without a folder is a failure with a reason, whereas unregistering without one
    // counts as success.
    if (!m_entry)
        return noFolderReason();
    return describe(*m_entry, m_entry->write());
}

std::optional<QString> SystemLaunchAtLoginService::unregisterLoginItem()
{
    // Without a folder there is no entry to remove.
    if (!m_entry)
        return std::nullopt;
    return describe(*m_entry, m_entry->remove());
}

bool SystemLaunchAtLoginService::openSystemSettings()
{
    for (const SettingsProgram& program : startupSettingsPrograms) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program.name));
        if (path.isEmpty())
            continue;
        QStringList arguments;
        if (program.argument)
            arguments << QString::fromLatin1(program.argument);
        // The first program found on the search path decides the answer; later ones are not tried.
        // Being detached, it keeps running after this application ends, and true says only that it
        // was started.
        return QProcess::startDetached(path, arguments);
    }
    return false;
}

std::optional<QString> SystemLaunchAtLoginService::describe(
    const AutostartEntry& entry, const AutostartEntry::Result& result) const
{
    const QString file = QDir::toNativeSeparators(entry.filePath());
    const QString directory = QDir::toNativeSeparators(entry.directory());
    // Fetched anew for each message and used only within this call, so the reference is not kept
    // across a language change.
    const Localizer& localizer = m_localizer();
    QString message;
    switch (result.failure) {
    // Success leaves before any text is built, which lets callers pass a result straight through
    // without checking it first.
    case AutostartEntry::Failure::none: return std::nullopt;
    case AutostartEntry::Failure::unusableDirectory:
        message
            = localizer.text(QT_TRANSLATE_NOOP("Lumaro", "The folder %@ cannot be written to."), {directory});
        break;
    case AutostartEntry::Failure::foreignFile:
        message = localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "%@ belongs to another program and was left unchanged."), {file});
        break;
    case AutostartEntry::Failure::unreadableFile:
        message = localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "%@ cannot be read and was left unchanged."), {file});
        break;
    case AutostartEntry::Failure::writeFailed:
        message = localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "The startup entry %@ could not be written."), {file});
        break;
    case AutostartEntry::Failure::removeFailed:
        message = localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "The startup entry %@ could not be removed."), {file});
        break;
    }
    // The detail follows the translated sentence in brackets: a detail of "disk full" adds " (disk
    // full)". An empty detail adds nothing, not even the brackets.
    if (!result.detail.isEmpty())
        message += u' ' + localizer.text(QT_TRANSLATE_NOOP("Lumaro", "(%@)"), {result.detail});
    return message;
}

// Kept apart from describe because that method needs an entry to name its file and folder, and
// here there is none.
QString SystemLaunchAtLoginService::noFolderReason() const
{
    return m_localizer().text(QT_TRANSLATE_NOOP("Lumaro",
        "There is no folder for the startup entry: neither XDG_CONFIG_HOME nor HOME is a full path."));
}

}  // namespace lumaro
