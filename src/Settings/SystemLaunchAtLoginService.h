#pragma once

#include "Platform/Xdg/AutostartEntry.h"
#include "Settings/LaunchAtLoginServicing.h"

#include <functional>

namespace lumaro {

class Localizer;

// Launch at login through the desktop's autostart entry "com.velderan.lumaro.desktop".
class SystemLaunchAtLoginService final : public LaunchAtLoginServicing {
public:
    // localizer: read when a failure is described, so the text follows the current language.
    SystemLaunchAtLoginService(AutostartEntry entry, std::function<const Localizer&()> localizer);

    static QString entryFileName(const QString& applicationId);

    LaunchAtLoginStatus status() const override;
    std::optional<QString> unavailableReason() const override;
    std::optional<QString> registerLoginItem() override;
    std::optional<QString> unregisterLoginItem() override;
    bool openSystemSettings() override;

private:
    std::optional<QString> describe(const AutostartEntry::Result& result) const;

    AutostartEntry m_entry;
    std::function<const Localizer&()> m_localizer;
};

}  // namespace lumaro
