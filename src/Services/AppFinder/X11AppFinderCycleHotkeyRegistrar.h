#pragma once

#include "Platform/X11/X11KeyGrabber.h"
#include "Services/AppFinder/AppFinderCycleHotkeyRegistering.h"
#include "Services/Timing/Scheduler.h"

#include <QLoggingCategory>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace lumaro {

// The App Finder's cycle keys as X key grabs without modifiers on a connection of their own: the armed
// letter and Down (next), Up (previous). A key that is down when it is armed is grabbed only after it has
// been released and a short settling delay has passed, so the release of the App Finder chord's letter
// never reaches the application as a stray key, and the letter types normally again once disarmed.
class X11AppFinderCycleHotkeyRegistrar final : public AppFinderCycleHotkeyRegistering {
public:
    // Whether the key of a virtual key code is down now.
    using KeyStateProvider = std::function<bool(std::uint32_t keyCode)>;

    // The cycle keys' identifiers, in the order they are armed.
    static constexpr std::uint32_t letterIdentifier = 1;
    static constexpr std::uint32_t downIdentifier = 2;
    static constexpr std::uint32_t upIdentifier = 3;

    // The program's registrar: its own X connection, the key state read from the server, polls every
    // 10 ms while a key is down and a 100 ms settling delay.
    explicit X11AppFinderCycleHotkeyRegistrar(Scheduler& scheduler);
    X11AppFinderCycleHotkeyRegistrar(std::unique_ptr<KeyGrabbing> grabber, KeyStateProvider keyStateProvider,
        std::chrono::milliseconds keyReleasePollInterval, std::chrono::milliseconds keyReleaseSettlingDelay,
        Scheduler& scheduler);
    ~X11AppFinderCycleHotkeyRegistrar() override;

    X11AppFinderCycleHotkeyRegistrar(const X11AppFinderCycleHotkeyRegistrar&) = delete;
    X11AppFinderCycleHotkeyRegistrar& operator=(const X11AppFinderCycleHotkeyRegistrar&) = delete;

    void arm(QChar initial, std::chrono::milliseconds timeout, CommandHandler handler) override;
    void disarm() override;

    // The X server time of the latest cycle key press (0 before the first): the activation it leads to
    // carries it, so the window manager accepts it as the user's.
    std::uint32_t lastPressTimestamp() const { return m_lastPressTimestamp; }

private:
    struct CycleKey {
        std::uint32_t identifier = 0;
        std::uint32_t keyCode = 0;
    };

    void scheduleDisarm(std::chrono::milliseconds timeout);
    void registerKey(const CycleKey& key);
    void registerWhenReleased(const CycleKey& key);
    void awaitRelease(const CycleKey& key);
    void handlePress(const KeyChord& chord, std::uint32_t timestamp);
    void performArmedCommand(std::uint32_t identifier);

    QLoggingCategory m_log;
    std::unique_ptr<KeyGrabbing> m_grabber;
    KeyStateProvider m_keyStateProvider;
    std::chrono::milliseconds m_keyReleasePollInterval;
    std::chrono::milliseconds m_keyReleaseSettlingDelay;
    Scheduler& m_scheduler;

    // The grabbed cycle keys by identifier.
    std::map<std::uint32_t, KeyChord> m_hotkeys;
    std::optional<QChar> m_armedInitial;
    CommandHandler m_commandHandler;
    // Keys waiting for their release, by identifier.
    std::map<std::uint32_t, std::unique_ptr<ScheduledAction>> m_registrationTasks;
    std::unique_ptr<ScheduledAction> m_disarmTask;
    // Presses handed on to the next turn of the event loop; they outlive a disarm and are ignored then.
    std::map<int, std::unique_ptr<ScheduledAction>> m_pendingPresses;
    int m_nextPressNumber = 0;
    std::uint32_t m_lastPressTimestamp = 0;
};

}  // namespace lumaro
