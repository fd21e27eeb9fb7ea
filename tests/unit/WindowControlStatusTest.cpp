/*
 * Checks the texts and conflict flags that WindowControlStatus derives from plain values:
 * registration state, permission, screen reader state, chords and settings. No widget is involved,
 * so each table row is a full set of inputs with its expected result. The tables mainly pin down
 * precedence, that is, which message wins when several conditions hold at once. Texts are compared
 * in English through one shared localizer.
 */
#include "Views/SettingsWindow/Pages/WindowControlStatus.h"

#include "Platform/Localizer.h"

#include <gtest/gtest.h>

using namespace lumaro;

namespace {

using M = HotkeyModifier;
using Permission = AccessibilityPermissionStatus;

// Made on first use: the translations load once the application's resources are in place.
const Localizer& english()
{
    static const Localizer localizer(QLocale(QStringLiteral("en_US")));
    return localizer;
}

// Without a command the failure concerns shortcut monitoring as a whole, and its status number
// appears in the message.
HotkeyRegistrationFailure refusal(std::optional<HotkeyCommand> command, std::int32_t status)
{
    return {std::move(command), status, std::nullopt};
}

// The commands whose registration counts for this status. A failure of a command outside the list,
// such as jumpLeft, is ignored.
const std::vector<HotkeyCommand> windowCommands {HotkeyCommand::moveActiveWindow(1),
    HotkeyCommand::maximizeActiveWindow(), HotkeyCommand::minimizeActiveWindow()};
// Holds both Control and Option, the pair that collides with the screen reader; the chord below
// lacks Option and does not.
const ModifierChord screenReaderKeys {M::control, M::option};
const ModifierChord otherKeys {M::control, M::command};

WindowControlSettings tilingWith(ModifierChord chord)
{
    WindowControlSettings settings;
    settings.tilingModifiers = std::move(chord);
    return settings;
}

}  // namespace

// The rows fix this order: monitoring that could not start, refused window shortcuts, missing
// permission, screen reader conflict, registration still pending, and finally all active. An
// inactive state with permission and a conflict therefore reports the conflict and not
// "Registering".
TEST(WindowControlStatusTest, TheRegistrationLineReportsAFailureBeforeTheMissingPermission)
{
    const HotkeyRegistrationState allRegistered {windowCommands, {}};
    // Three refusals, but jumpLeft is not a window command, so the texts speak of 2.
    const HotkeyRegistrationState twoRefused {{HotkeyCommand::moveActiveWindow(1)},
        {refusal(HotkeyCommand::maximizeActiveWindow(), hotkey_status::hotKeyExists),
            refusal(HotkeyCommand::minimizeActiveWindow(), hotkey_status::hotKeyExists),
            refusal(HotkeyCommand::jumpLeft(), hotkey_status::hotKeyExists)}};
    const HotkeyRegistrationState notStarted {{}, {refusal(std::nullopt, -1)}};
    // Its only failure lies outside the window commands, so it must read the same as
    // allRegistered.
    const HotkeyRegistrationState pointerRefused {
        windowCommands, {refusal(HotkeyCommand::jumpLeft(), hotkey_status::hotKeyExists)}};
    const struct {
        HotkeyRegistrationState state;
        Permission permission;
        bool screenReaderConflict;
        const char* text;
        const char* symbol;
        bool warns;
        // Set only for failed registrations; a missing permission or a conflict changes the line
        // but gives no separate warning.
        std::optional<QString> warning;
    } cases[] = {
        {notStarted, Permission::notAuthorized, false, "Window shortcuts could not start (-1)",
            "exclamationmark.triangle.fill", true,
            QStringLiteral("Global shortcut monitoring could not start (-1).")},
        {twoRefused, Permission::notAuthorized, false, "2 window shortcut(s) unavailable",
            "exclamationmark.triangle.fill", true,
            QStringLiteral("2 shortcut(s) are already in use. The marked shortcuts were not registered.")},
        {allRegistered, Permission::notAuthorized, true,
            "Shortcuts are active; permission will be requested when used", "lock.fill", true, std::nullopt},
        {pointerRefused, Permission::notAuthorized, false,
            "Shortcuts are active; permission will be requested when used", "lock.fill", true, std::nullopt},
        {HotkeyRegistrationState::inactive(), Permission::notAuthorized, false,
            "Shortcuts are active; permission will be requested when used", "lock.fill", true, std::nullopt},
        {{{HotkeyCommand::moveActiveWindow(1)}, {}}, Permission::notAuthorized, false,
            "Shortcuts are active; permission will be requested when used", "lock.fill", true, std::nullopt},
        {allRegistered, Permission::authorized, true,
            "Window shortcuts are active; screen reader conflict detected", "exclamationmark.triangle.fill",
            true, std::nullopt},
        {allRegistered, Permission::authorized, false, "Window shortcuts are active", "checkmark.circle",
            false, std::nullopt},
        {pointerRefused, Permission::authorized, false, "Window shortcuts are active", "checkmark.circle",
            false, std::nullopt},
        {HotkeyRegistrationState::inactive(), Permission::authorized, false,
            "Registering window shortcuts...", "checkmark.circle", false, std::nullopt},
        {HotkeyRegistrationState::inactive(), Permission::authorized, true,
            "Window shortcuts are active; screen reader conflict detected", "exclamationmark.triangle.fill",
            true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The flag both turns the screen reader on and selects the colliding chord. With the flag
        // off the default tiling chord is still Control and Option, which causes no conflict
        // because the screen reader is off.
        const WindowControlStatus status(c.state, windowCommands, c.permission, c.screenReaderConflict,
            c.screenReaderConflict ? screenReaderKeys : otherKeys, WindowControlSettings());
        // The parentheses keep the commas inside the braces from being read as separate macro
        // arguments.
        EXPECT_EQ(status.registration(english()),
            (WindowControlStatus::Line {QString::fromUtf8(c.text), QString::fromLatin1(c.symbol), c.warns}));
        EXPECT_EQ(status.registrationWarning(english()), c.warning);
    }
}

// A chord conflicts when the screen reader is on and the chord holds both keys, in any order and
// with or without others. {option, shift, control} conflicts. In the last row one chord has Option
// and the other has Control, which is no conflict, as each chord is judged alone.
TEST(WindowControlStatusTest, TheScreenReaderConflictsWithChordsHoldingControlAndOption)
{
    const struct {
        const char* name;
        bool screenReaderOn;
        ModifierChord appFinder;
        ModifierChord tiling;
        bool findThenMove;
        bool tilingConflict;
    } cases[] = {
        {"screen reader off", false, screenReaderKeys, screenReaderKeys, false, false},
        {"App Finder chord", true, screenReaderKeys, otherKeys, true, false},
        {"tiling chord", true, otherKeys, {M::option, M::shift, M::control}, false, true},
        {"both chords", true, {M::option, M::control, M::command}, screenReaderKeys, true, true},
        {"only one of the keys", true, {M::option, M::command}, {M::control}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Registration and permission are held at their good values, so only the chords and the
        // screen reader vary.
        const WindowControlStatus status(HotkeyRegistrationState {windowCommands, {}}, windowCommands,
            Permission::authorized, c.screenReaderOn, c.appFinder, tilingWith(c.tiling));
        EXPECT_EQ(status.findThenMoveConflict(), c.findThenMove);
        EXPECT_EQ(status.tilingConflict(), c.tilingConflict);
    }
}

// Moving and cycling use the App Finder chord passed to the constructor, tiling uses its own
// chord, and maximize and minimize each use theirs.
TEST(WindowControlStatusTest, ShortcutTextsUseTheChordOfTheirCommand)
{
    // Shift makes the tiling chord differ from the App Finder chord, so a mix-up between cycling
    // and tiling would show in the text.
    WindowControlSettings settings = tilingWith({M::control, M::option, M::shift});
    settings.maximizeModifiers = {M::option, M::command};
    settings.minimizeModifiers = {M::command};
    const WindowControlStatus status(HotkeyRegistrationState::inactive(), windowCommands,
        Permission::authorized, false, screenReaderKeys, settings);
    const struct {
        HotkeyCommand command;
        const char* text;
    } cases[] = {
        {HotkeyCommand::moveActiveWindow(5), "Ctrl+Alt+5"},
        {HotkeyCommand::cycleActiveWindow(ScreenDirection::right), "Ctrl+Alt+→"},
        {HotkeyCommand::cycleActiveWindow(ScreenDirection::up), "Ctrl+Alt+↑"},
        {HotkeyCommand::tileActiveWindow(ScreenDirection::left), "Ctrl+Alt+Shift+←"},
        {HotkeyCommand::maximizeActiveWindow(), "Alt+Super+W"},
        {HotkeyCommand::minimizeActiveWindow(), "Super+W"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The expected texts contain arrows, which are not Latin-1 characters and need UTF-8
        // decoding.
        EXPECT_EQ(status.shortcutText(c.command, english()), QString::fromUtf8(c.text));
    }
}

// The range starts at 1 and ignores gaps: {2, 5} gives "1-5". With no screens the upper end is
// unknown and stays the letter N, and a single screen 1 gives "1" and not "1-1".
TEST(WindowControlStatusTest, TheTargetRangeRunsToTheHighestScreenNumber)
{
    const struct {
        std::vector<int> indices;
        const char* range;
    } cases[] = {
        {{}, "1-N"},
        {{1}, "1"},
        {{1, 2, 3}, "1-3"},
        {{2, 5}, "1-5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        EXPECT_EQ(WindowControlStatus::targetRange(c.indices), QString::fromLatin1(c.range));
    }
}
