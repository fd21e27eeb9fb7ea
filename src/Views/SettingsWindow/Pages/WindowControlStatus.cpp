/*
 * Turns one snapshot of registration results, permission, screen reader state and chords into what
 * the Windows page shows. The snapshot is taken in the constructor and nothing here changes it
 * afterwards, so a changed state needs a new object. The status line and the longer warning both
 * look for a system-wide failure first and count refused commands second, which keeps the two in
 * agreement. The conflict tests stand alone and also feed the status line.
 */
#include "Views/SettingsWindow/Pages/WindowControlStatus.h"

#include "Platform/Localizer.h"
#include "Settings/ShortcutText.h"

#include <algorithm>

namespace lumaro {

namespace {

// Both modifiers must be present, in whatever order and with or without others: control alone does
// not count.
bool holdsScreenReaderKeys(const ModifierChord& chord)
{
    return std::ranges::find(chord, HotkeyModifier::control) != chord.end()
        && std::ranges::find(chord, HotkeyModifier::option) != chord.end();
}

// A failure without a command: the system would not take any shortcut.
std::optional<HotkeyRegistrationFailure> systemFailure(const HotkeyRegistrationState& state)
{
    // Takes the first failure that names no command; its status code ends up in the texts.
    const auto failure
        = std::ranges::find_if(state.failures, [](const auto& failure) { return !failure.command; });
    if (failure == state.failures.end())
        return std::nullopt;
    return *failure;
}

}  // namespace

WindowControlStatus::WindowControlStatus(HotkeyRegistrationState state,
    std::vector<HotkeyCommand> windowCommands, AccessibilityPermissionStatus permission, bool screenReaderOn,
    ModifierChord appFinderChord, WindowControlSettings settings)
    : m_state(std::move(state))
    , m_windowCommands(std::move(windowCommands))
    , m_permission(permission)
    , m_screenReaderOn(screenReaderOn)
    , m_appFinderChord(std::move(appFinderChord))
    , m_settings(std::move(settings))
{
}

WindowControlStatus::Line WindowControlStatus::registration(const Localizer& localizer) const
{
    const QString warning = QStringLiteral("exclamationmark.triangle.fill");
    // A system-wide failure ends the search here, so the line shows its status code and not a
    // count of shortcuts.
    if (const auto failure = systemFailure(m_state)) {
        return {localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Window shortcuts could not start (%lld)"),
                    {qlonglong(failure->status)}),
            warning, true};
    }
    if (const long failed = failedWindowCommands(); failed > 0)
        return {localizer.text(
                    QT_TRANSLATE_NOOP("Lumaro", "%lld window shortcut(s) unavailable"), {qlonglong(failed)}),
            warning, true};
    if (m_permission == AccessibilityPermissionStatus::notAuthorized) {
        return {localizer.text(QT_TRANSLATE_NOOP(
                    "Lumaro", "Shortcuts are active; permission will be requested when used")),
            QStringLiteral("lock.fill"), true};
    }
    if (findThenMoveConflict() || tilingConflict())
        return {localizer.text(
                    QT_TRANSLATE_NOOP("Lumaro", "Window shortcuts are active; VoiceOver conflict detected")),
            warning, true};
    // Looks up each window command instead of comparing list sizes, so other commands in the
    // registered list cannot make up for a missing one.
    const auto registered = std::ranges::count_if(m_windowCommands, [&](const HotkeyCommand& command) {
        return std::ranges::find(m_state.registeredCommands, command) != m_state.registeredCommands.end();
    });
    // No window command has failed at this point, so a shortfall means some are still pending: 11
    // of 12 found gives the registering text, without a warning. An empty command list counts as
    // active.
    if (std::size_t(registered) != m_windowCommands.size())
        return {localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Registering window shortcuts...")),
            QStringLiteral("checkmark.circle"), false};
    return {localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Window shortcuts are active")),
        QStringLiteral("checkmark.circle"), false};
}

std::optional<QString> WindowControlStatus::registrationWarning(const Localizer& localizer) const
{
    // Tested before the count, as in registration(), since a failure without a command is not tied
    // to a shortcut the page could mark.
    if (const auto failure = systemFailure(m_state))
        return localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "Global shortcut monitoring could not start (%lld)."),
            {qlonglong(failure->status)});
    const long failed = failedWindowCommands();
    if (failed == 0)
        return std::nullopt;
    // The first text ends with a space that separates the two sentences, so a translation has to
    // keep it.
    return localizer.text(
               QT_TRANSLATE_NOOP("Lumaro", "%lld shortcut(s) are already in use. "), {qlonglong(failed)})
        + localizer.text(QT_TRANSLATE_NOOP("Lumaro", "The marked shortcuts were not registered."));
}

bool WindowControlStatus::findThenMoveConflict() const
{
    return m_screenReaderOn && holdsScreenReaderKeys(m_appFinderChord);
}

bool WindowControlStatus::tilingConflict() const
{
    // Only the tiling chord matters here; the maximize and minimize chords are not tested.
    return m_screenReaderOn && holdsScreenReaderKeys(m_settings.tilingModifiers);
}

QString WindowControlStatus::shortcutText(const HotkeyCommand& command, const Localizer& localizer) const
{
    switch (command.kind()) {
    case HotkeyCommand::Kind::tileActiveWindow:
        return ShortcutText::command(m_settings.tilingModifiers, command, localizer);
    case HotkeyCommand::Kind::maximizeActiveWindow:
        return ShortcutText::command(m_settings.maximizeModifiers, command, localizer);
    case HotkeyCommand::Kind::minimizeActiveWindow:
        return ShortcutText::command(m_settings.minimizeModifiers, command, localizer);
    // Every kind without a case above is shown with the App Finder's chord, so a new kind with a
    // chord of its own needs its own case.
    default: return ShortcutText::command(m_appFinderChord, command, localizer);
    }
}

QString WindowControlStatus::targetRange(const std::vector<int>& managedScreenIndices)
{
    // Must come first: max_element on an empty list returns the end iterator, which may not be
    // dereferenced.
    if (managedScreenIndices.empty())
        return QStringLiteral("1-N");
    // The highest index sets the range, not the number of screens: {1, 3} gives "1-3", and {1}
    // gives "1".
    const int highest = *std::ranges::max_element(managedScreenIndices);
    if (highest == 1)
        return QStringLiteral("1");
    return QStringLiteral("1-") + QString::number(highest);
}

long WindowControlStatus::failedWindowCommands() const
{
    // Counts commands, not failures, so a failure of a command outside the window list adds
    // nothing.
    return long(std::ranges::count_if(m_windowCommands,
        [this](const HotkeyCommand& command) { return m_state.failure(command).has_value(); }));
}

}  // namespace lumaro
