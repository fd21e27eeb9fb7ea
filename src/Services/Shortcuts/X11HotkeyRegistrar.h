#pragma once

#include "Platform/X11/X11KeyGrabber.h"
#include "Services/Shortcuts/HotkeyRegistering.h"

#include <QLoggingCategory>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace lumaro {

// The X key symbol and modifier bits of a virtual key code and modifier mask: control = Ctrl,
// option = Alt (Mod1), shift = Shift, command = Super (Mod4). None for a key code other than a
// letter, a digit, an arrow, Space or Return.
std::optional<KeyChord> x11KeyChord(std::uint32_t keyCode, std::uint32_t modifierMask);

// The shortcuts' hot keys as X key grabs on a connection of their own.
class X11HotkeyRegistrar final : public HotkeyRegistering {
public:
    X11HotkeyRegistrar();
    explicit X11HotkeyRegistrar(std::unique_ptr<KeyGrabbing> grabber);
    ~X11HotkeyRegistrar() override;

    HotkeyRegistrationReport registerBindings(
        const std::vector<HotkeyBinding>& bindings, CommandHandler handler) override;
    void unregisterAll() override;

    // The X server time of the latest shortcut press (0 before the first): activations requested
    // for a shortcut carry it, so the window manager accepts them as the user's.
    std::uint32_t lastPressTimestamp() const { return m_lastPressTimestamp; }

private:
    void handlePress(const KeyChord& chord, std::uint32_t timestamp);

    QLoggingCategory m_log;
    std::unique_ptr<KeyGrabbing> m_grabber;
    std::map<KeyChord, HotkeyCommand> m_commandsByChord;
    CommandHandler m_commandHandler;
    std::uint32_t m_lastPressTimestamp = 0;
};

}  // namespace lumaro
