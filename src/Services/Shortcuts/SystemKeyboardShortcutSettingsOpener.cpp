#include "Services/Shortcuts/SystemKeyboardShortcutSettingsOpener.h"

#include "Platform/Xdg/DesktopSettingsProgram.h"

#include <array>

namespace lumaro {

namespace {

// The keyboard-shortcut pages of the desktops' own settings programs, tried in this order.
constexpr std::array settingsPages = {
    DesktopSettingsPage {"gnome-control-center", "keyboard"},
    DesktopSettingsPage {"systemsettings", "kcm_keys"},
};

}  // namespace

bool SystemKeyboardShortcutSettingsOpener::isAvailable() const
{
    return DesktopSettingsProgram::find(settingsPages).has_value();
}

bool SystemKeyboardShortcutSettingsOpener::open()
{
    return DesktopSettingsProgram::open(settingsPages);
}

}  // namespace lumaro
