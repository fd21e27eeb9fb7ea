#pragma once

#include "Models/ScreenDirection.h"

#include <QChar>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace lumaro {

// An action a global shortcut or the menu can trigger. A tagged value: kind() names the case and
// only that case's payload is meaningful; the constructors keep the other payload fields at fixed
// values so that equality and hashing see the meaningful payload alone.
class HotkeyCommand {
public:
    enum class Kind {
        jumpScreen,
        jumpLeft,
        jumpRight,
        jumpUp,
        jumpDown,
        showOverlay,
        findCursor,
        activateApp,
        moveActiveWindow,
        cycleActiveWindow,
        tileActiveWindow,
        maximizeActiveWindow,
        minimizeActiveWindow,
    };

    static HotkeyCommand jumpScreen(int screenNumber);
    static HotkeyCommand jumpLeft();
    static HotkeyCommand jumpRight();
    static HotkeyCommand jumpUp();
    static HotkeyCommand jumpDown();
    static HotkeyCommand showOverlay();
    static HotkeyCommand findCursor();
    static HotkeyCommand activateApp(QChar letter);
    static HotkeyCommand moveActiveWindow(int screenNumber);
    static HotkeyCommand cycleActiveWindow(ScreenDirection direction);
    static HotkeyCommand tileActiveWindow(ScreenDirection direction);
    static HotkeyCommand maximizeActiveWindow();
    static HotkeyCommand minimizeActiveWindow();

    // activateApp for each letter A to Z, in order.
    static const std::vector<HotkeyCommand>& appFinderCommands();
    // moveActiveWindow for each screen number, in the given order, duplicates kept.
    static std::vector<HotkeyCommand> windowMoveCommands(const std::vector<int>& screenIndices);
    // The virtual key code of each upper-case letter A to Z on the ANSI keyboard layout; shared by
    // the shortcuts and the App Finder's cycle keys.
    static const std::map<QChar, std::uint32_t>& letterKeyCodes();

    Kind kind() const { return m_kind; }
    // The payload of jumpScreen and moveActiveWindow.
    int screenNumber() const { return m_screenNumber; }
    // The payload of activateApp.
    QChar letter() const { return m_letter; }
    // The payload of cycleActiveWindow and tileActiveWindow.
    ScreenDirection direction() const { return m_direction; }

    // Stable text for log lines and list identity ("jumpScreen2", "cycleActiveWindowright").
    QString logIdentifier() const;
    QString id() const { return logIdentifier(); }
    // The English title the shortcut settings pages show as it is ("Jump to Screen 2").
    QString title() const;
    // The key that triggers the command as printed on it ("2", "A", "←"), or its English name ("Space",
    // "Return"); ShortcutText shows it after the chord.
    QString triggerSymbol() const;

    friend bool operator==(const HotkeyCommand&, const HotkeyCommand&) = default;

private:
    explicit HotkeyCommand(Kind kind, int screenNumber = 0, QChar letter = {},
        ScreenDirection direction = ScreenDirection::left);

    Kind m_kind;
    int m_screenNumber;
    QChar m_letter;
    ScreenDirection m_direction;
};

}  // namespace lumaro

template <> struct std::hash<lumaro::HotkeyCommand> {
    std::size_t operator()(const lumaro::HotkeyCommand& command) const noexcept;
};
