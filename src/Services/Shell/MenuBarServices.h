/*
 * Connects the tray menu to the running services: the object keeps references to five services and
 * a set of callables for what the program itself must do. The menu sees only the MenuBarServing
 * interface, so it needs none of the service headers, and forward declarations are enough here.
 */
#pragma once

#include "Services/Shell/MenuBarServing.h"

#include <functional>

namespace lumaro {

class CursorMover;
class HotkeyManager;
class ScreenManager;
class SettingsStore;
class SettingsWindowActivator;

// Answers the tray menu from the program's one instance of each service.
class MenuBarServices final : public MenuBarServing {
public:
    // A default-constructed member is empty, and calling an empty std::function throws
    // std::bad_function_call.
    struct Actions {
        // Opens the settings window (the settings host shows it).
        std::function<void()> openSettings;
        std::function<bool()> canCheckForUpdates;
        std::function<void()> checkForUpdates;
        std::function<void()> quit;
    };

    MenuBarServices(ScreenManager& screenManager, CursorMover& cursorMover, HotkeyManager& hotkeyManager,
        SettingsStore& settingsStore, SettingsWindowActivator& activator, Actions actions);

    std::vector<int> managedScreenIndices() const override;
    bool canMoveToScreen(int screenNumber) const override;
    bool canMoveIn(ScreenDirection direction) const override;
    bool canCheckForUpdates() const override;
    void moveToScreen(int screenNumber) override;
    void moveToDirectionalScreen(ScreenDirection direction) override;
    void handle(const HotkeyCommand& command) override;
    void checkForUpdates() override;
    void openPreferences() override;
    void quit() override;

private:
    // References, not owners: all five services must outlive this object.
    ScreenManager& m_screenManager;
    CursorMover& m_cursorMover;
    HotkeyManager& m_hotkeyManager;
    SettingsStore& m_settingsStore;
    SettingsWindowActivator& m_activator;
    Actions m_actions;
};

}  // namespace lumaro
