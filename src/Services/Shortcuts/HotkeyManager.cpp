/*
 * Builds the shortcut set from cached settings and screen numbers and passes it to the registrar
 * as one list. A change signal or a screen refresh first updates its cached copy, then registers
 * the set again, but only after the manager has been started. Each registration replaces the
 * published state and announces it. A fired shortcut comes back through a guarded callback and
 * takes the same path to the command handler as a command from elsewhere.
 */
#include "Services/Shortcuts/HotkeyManager.h"

#include "Platform/LogCategories.h"
#include "Settings/SettingsStore.h"

#include <QPointer>

#include <algorithm>

namespace lumaro {

// The cases are tested in order, and a failure without a command outranks the counts even if some
// shortcuts registered. Otherwise 40 registered commands and 2 failures read "40 active, 2
// unavailable", and the plain count appears only when nothing failed.
QString HotkeyRegistrationState::message() const
{
    if (registeredCommands.empty() && failures.empty())
        return QStringLiteral("Global shortcuts are inactive");
    const auto withoutCommand
        = std::ranges::find_if(failures, [](const auto& failure) { return !failure.command; });
    if (withoutCommand != failures.end())
        return QStringLiteral("Global shortcut monitoring could not start (%1).").arg(withoutCommand->status);
    if (!failures.empty())
        return QStringLiteral("%1 active, %2 unavailable")
            .arg(static_cast<qsizetype>(registeredCommands.size()))
            .arg(static_cast<qsizetype>(failures.size()));
    return QStringLiteral("%1 global shortcuts active")
        .arg(static_cast<qsizetype>(registeredCommands.size()));
}

// The failure's command is optional, and an empty optional compares unequal to a command.
std::optional<HotkeyRegistrationFailure> HotkeyRegistrationState::failure(const HotkeyCommand& command) const
{
    const auto found
        = std::ranges::find_if(failures, [&](const auto& failure) { return failure.command == command; });
    if (found == failures.end())
        return std::nullopt;
    return *found;
}

// The screen source is called during construction, so it must already be able to answer. It is
// called through the member, which has to be declared before the cached numbers for the
// initialization order to hold.
HotkeyManager::HotkeyManager(SettingsStore& settingsStore, ScreenIndicesSource managedScreenIndices,
    std::unique_ptr<HotkeyRegistering> registrar, CommandHandler commandHandler, QObject* parent)
    : QObject(parent)
    , m_log(logCategory::hotkeys)
    , m_registrar(std::move(registrar))
    , m_commandHandler(std::move(commandHandler))
    , m_managedScreenIndices(std::move(managedScreenIndices))
    , m_currentSettings(settingsStore.hotkeySettings())
    , m_currentAppFinderSettings(settingsStore.appFinderSettings())
    , m_currentWindowControlSettings(settingsStore.windowControlSettings())
    , m_currentScreenIndices(m_managedScreenIndices())
{
    // The store announces every assignment, equal values included; only real changes count.
    connect(
        &settingsStore, &SettingsStore::hotkeySettingsChanged, this, [this](const HotkeySettings& settings) {
            if (settings == m_currentSettings)
                return;
            m_currentSettings = settings;
            applyIfStarted();
        });
    // Only the chord shapes the shortcut set; the remembered applications change after every use.
    connect(&settingsStore, &SettingsStore::appFinderSettingsChanged, this,
        [this](const AppFinderSettings& settings) {
            // Compared before the copy is overwritten, since afterwards the two chords would be
            // equal. The copy is updated even when the chord is unchanged.
            const bool chordChanged = settings.modifiers != m_currentAppFinderSettings.modifiers;
            m_currentAppFinderSettings = settings;
            if (chordChanged)
                applyIfStarted();
        });
    connect(&settingsStore, &SettingsStore::windowControlSettingsChanged, this,
        [this](const WindowControlSettings& settings) {
            if (settings == m_currentWindowControlSettings)
                return;
            m_currentWindowControlSettings = settings;
            applyIfStarted();
        });
}

// Screen jumps follow the cached screen numbers, one for each, so an empty list gives no jumps.
// The other two groups are fixed.
std::vector<HotkeyCommand> HotkeyManager::commands(HotkeyGroup group) const
{
    switch (group) {
    case HotkeyGroup::screenID: {
        std::vector<HotkeyCommand> jumps;
        for (int screenNumber : m_currentScreenIndices)
            jumps.push_back(HotkeyCommand::jumpScreen(screenNumber));
        return jumps;
    }
    case HotkeyGroup::screenSwitch:
        return {HotkeyCommand::jumpLeft(), HotkeyCommand::jumpRight(), HotkeyCommand::jumpUp(),
            HotkeyCommand::jumpDown()};
    case HotkeyGroup::overlay: return {HotkeyCommand::showOverlay(), HotkeyCommand::findCursor()};
    }
    return {};
}

// Only the window moves depend on the screen numbers; the cycling, maximize, minimize and tiling
// commands are present even with no managed screen.
std::vector<HotkeyCommand> HotkeyManager::windowCommands() const
{
    using enum ScreenDirection;
    std::vector<HotkeyCommand> commands = HotkeyCommand::windowMoveCommands(m_currentScreenIndices);
    for (ScreenDirection direction : {right, down, left, up})
        commands.push_back(HotkeyCommand::cycleActiveWindow(direction));
    commands.push_back(HotkeyCommand::maximizeActiveWindow());
    commands.push_back(HotkeyCommand::minimizeActiveWindow());
    for (ScreenDirection direction : {right, left, up, down})
        commands.push_back(HotkeyCommand::tileActiveWindow(direction));
    return commands;
}

std::vector<HotkeyCommand> HotkeyManager::shortcutCommands() const
{
    std::vector<HotkeyCommand> commands;
    // The qualified call is needed because the local list hides the method of the same name.
    for (HotkeyGroup group : allHotkeyGroups)
        std::ranges::copy(this->commands(group), std::back_inserter(commands));
    std::ranges::copy(HotkeyCommand::appFinderCommands(), std::back_inserter(commands));
    std::ranges::copy(windowCommands(), std::back_inserter(commands));
    return commands;
}

void HotkeyManager::start()
{
    // The flag also opens the way for later changes: until it is set, they update the cached
    // values without registering anything.
    if (m_hasStarted)
        return;
    m_hasStarted = true;
    apply();
}

void HotkeyManager::handle(const HotkeyCommand& command)
{
    qCDebug(m_log, "Handling command %s", qUtf8Printable(command.logIdentifier()));
    m_commandHandler(command);
}

// Registers even if the chords are unchanged, so a failed registration can be tried again. When
// the store later announces the same settings, they equal the cached copy and cause no second
// registration.
void HotkeyManager::retryRegistration(const HotkeySettings& settings)
{
    m_currentSettings = settings;
    m_hasStarted = true;
    apply();
}

void HotkeyManager::refreshScreenIndices()
{
    auto screenIndices = m_managedScreenIndices();
    // The lists are compared element by element, so a different order counts as a change too.
    if (screenIndices == m_currentScreenIndices)
        return;
    m_currentScreenIndices = std::move(screenIndices);
    applyIfStarted();
}

void HotkeyManager::applyIfStarted()
{
    if (m_hasStarted)
        apply();
}

// Works from the cached values only, so callers must update them first. The whole set is rebuilt
// each time, whichever value changed.
void HotkeyManager::apply()
{
    const auto bindings = HotkeyBinding::bindings(
        m_currentSettings, m_currentAppFinderSettings, m_currentWindowControlSettings, shortcutCommands());
    // The registrar keeps a callback that could be called after the manager is gone; the QPointer
    // turns null then, and the command is dropped.
    const auto report = m_registrar->registerBindings(
        bindings, [manager = QPointer<HotkeyManager>(this)](const HotkeyCommand& command) {
            if (manager)
                manager->handle(command);
        });
    // Stored before the signal, so a slot that reads registrationState() sees the same outcome as
    // the signal's argument.
    m_registrationState = {report.registeredCommands, report.failures};
    emit registrationStateChanged(m_registrationState);

    qCInfo(m_log, "Registered %ld global shortcuts", static_cast<long>(report.registeredCommands.size()));
    // One line is logged for each failure, with its status but not its command; the stored state
    // keeps both.
    for (const HotkeyRegistrationFailure& failure : report.failures)
        qCCritical(m_log, "Global shortcut registration failed with status %d", failure.status);
}

}  // namespace lumaro
