#pragma once

#include "Platform/AutostartEntry.h"
#include "Settings/LaunchAtLoginServicing.h"

namespace lumaro {

class Localizer;

// Launch at login through the desktop's autostart entry "com.velderan.lumaro.desktop".
class SystemLaunchAtLoginService final : public LaunchAtLoginServicing {
public:
    // programPath: the real path of the running program, which the entry starts.
    SystemLaunchAtLoginService(AutostartEntry entry, const Localizer& localizer);

    static QString entryFileName(const QString& applicationId);

    LaunchAtLoginStatus status() const override;
    std::optional<QString> registerLoginItem() override;
    std::optional<QString> unregisterLoginItem() override;
    bool openSystemSettings() override;

private:
    std::optional<QString> describe(const AutostartEntry::Result& result) const;

    AutostartEntry m_entry;
    const Localizer& m_localizer;
};

}  // namespace lumaro
