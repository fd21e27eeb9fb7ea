#pragma once

#include "Platform/Xdg/AutostartEntry.h"
#include "Settings/LaunchAtLoginServicing.h"

#include <functional>
#include <optional>

namespace lumaro {

class Localizer;

// Launch at login through the desktop's autostart entry "com.velderan.lumaro.desktop".
class SystemLaunchAtLoginService final : public LaunchAtLoginServicing {
public:
    // entry: none when the user has no configuration folder to keep it in; launch at login is then
    // unavailable, and says why. localizer: read when a failure is described, so the text follows the
    // current language.
    SystemLaunchAtLoginService(
        std::optional<AutostartEntry> entry, std::function<const Localizer&()> localizer);

    static QString entryFileName(const QString& applicationId);

    LaunchAtLoginStatus status() const override;
    std::optional<QString> unavailableReason() const override;
    std::optional<QString> registerLoginItem() override;
    std::optional<QString> unregisterLoginItem() override;
    bool openSystemSettings() override;

private:
    std::optional<QString> describe(const AutostartEntry& entry, const AutostartEntry::Result& result) const;
    QString noFolderReason() const;

    std::optional<AutostartEntry> m_entry;
    std::function<const Localizer&()> m_localizer;
};

}  // namespace lumaro
