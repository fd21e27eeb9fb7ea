/*
 * Gives the menu one object to call, forwarding its queries and commands to the screen manager,
 * cursor mover and hotkey manager. Program-level steps such as quitting come in as functions. The
 * services are held by reference and must outlive this object.
 */
#include "Services/Shell/MenuBarServices.h"

#include "Services/Displays/CursorMover.h"
#include "Services/Displays/ScreenManager.h"
#include "Services/Shell/SettingsWindowActivator.h"
#include "Services/Shortcuts/HotkeyManager.h"
#include "Settings/SettingsStore.h"

namespace lumaro {

MenuBarServices::MenuBarServices(ScreenManager& screenManager, CursorMover& cursorMover,
    HotkeyManager& hotkeyManager, SettingsStore& settingsStore, SettingsWindowActivator& activator,
    Actions actions)
    : m_screenManager(screenManager)
    , m_cursorMover(cursorMover)
    , m_hotkeyManager(hotkeyManager)
    , m_settingsStore(settingsStore)
    , m_activator(activator)
    , m_actions(std::move(actions))
{
}

std::vector<int> MenuBarServices::managedScreenIndices() const
{
    return m_screenManager.managedScreenIndices();
}

bool MenuBarServices::canMoveToScreen(int screenNumber) const
{
    return m_cursorMover.canMoveToScreen(screenNumber);
}

bool MenuBarServices::canMoveIn(ScreenDirection direction) const
{
    return m_cursorMover.canMoveIn(direction);
}

bool MenuBarServices::canCheckForUpdates() const
{
    // Without a check function the answer is false, so the update entry counts as unavailable.
    return m_actions.canCheckForUpdates && m_actions.canCheckForUpdates();
}

void MenuBarServices::moveToScreen(int screenNumber)
{
    m_cursorMover.moveToScreen(screenNumber);
}

void MenuBarServices::moveToDirectionalScreen(ScreenDirection direction)
{
    m_cursorMover.moveToDirectionalScreen(direction);
}

void MenuBarServices::handle(const HotkeyCommand& command)
{
    m_hotkeyManager.handle(command);
}

void MenuBarServices::checkForUpdates()
{
    if (m_actions.checkForUpdates)
        m_actions.checkForUpdates();
}

void MenuBarServices::openPreferences()
{
    // Unlike the update functions, this one is called untested and must be set: an empty
    // std::function throws std::bad_function_call.
    m_actions.openSettings();
    // The setting is passed as a function, so it is read when the activator calls it, not when the
    // menu entry is chosen.
    m_activator.activate(1, [this] { return m_settingsStore.hideDockIcon(); });
}

void MenuBarServices::quit()
{
    // Must be set as well, for the same reason as openSettings.
    m_actions.quit();
}

}  // namespace lumaro
