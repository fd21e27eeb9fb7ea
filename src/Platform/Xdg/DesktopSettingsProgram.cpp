/*
 * Tries the pages in the caller's order, so the list doubles as a ranking of desktops.
 */
#include "Platform/Xdg/DesktopSettingsProgram.h"

#include <QProcess>
#include <QStandardPaths>

namespace lumaro::DesktopSettingsProgram {

std::optional<std::pair<QString, QString>> find(std::span<const DesktopSettingsPage> pages)
{
    for (const DesktopSettingsPage& page : pages) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(page.program));
        if (!path.isEmpty())
            return std::pair {path, QString::fromLatin1(page.argument)};
    }
    return std::nullopt;
}

bool open(std::span<const DesktopSettingsPage> pages)
{
    const auto found = find(pages);
    // Only the first program found is tried: when it fails to start, the result is false and later
    // pages are not attempted.
    return found && QProcess::startDetached(found->first, {found->second});
}

}  // namespace lumaro::DesktopSettingsProgram
