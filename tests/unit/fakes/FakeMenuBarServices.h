/*
 * Backs the menu in tests without moving windows or quitting anything. The queries read fields
 * that the test fills in and leave no trace, while each action appends a line to one ordered log.
 */
#pragma once

#include "Services/Shell/MenuBarServing.h"

#include <QStringList>

#include <set>

namespace lumaro::testing {

// Answers the menu from plain fields and records every call it receives, as text.
class FakeMenuBarServices final : public MenuBarServing {
public:
    std::vector<int> screens;
    // Independent of `screens`: a number listed there but not here is shown as managed but cannot
    // be moved to.
    std::set<int> reachableScreens;
    std::set<ScreenDirection> reachableDirections;
    bool updatesCanCheck = false;
    QStringList calls;
    // The log line for handle() does not say which command came, so the commands are kept here in
    // the same order as those lines.
    std::vector<HotkeyCommand> handled;

    std::vector<int> managedScreenIndices() const override { return screens; }
    bool canMoveToScreen(int screenNumber) const override { return reachableScreens.count(screenNumber) > 0; }
    bool canMoveIn(ScreenDirection direction) const override
    {
        return reachableDirections.count(direction) > 0;
    }
    bool canCheckForUpdates() const override { return updatesCanCheck; }

    void moveToScreen(int screenNumber) override
    {
        // A call with 2 is logged as "moveToScreen 2", whether or not that screen is in
        // reachableScreens.
        calls << QStringLiteral("moveToScreen %1").arg(screenNumber);
    }
    void moveToDirectionalScreen(ScreenDirection direction) override
    {
        calls << QStringLiteral("moveToDirectionalScreen ") + rawValue(direction);
    }
    void handle(const HotkeyCommand& command) override
    {
        calls << QStringLiteral("handle");
        handled.push_back(command);
    }
    void checkForUpdates() override { calls << QStringLiteral("checkForUpdates"); }
    void openPreferences() override { calls << QStringLiteral("openPreferences"); }
    void quit() override { calls << QStringLiteral("quit"); }
};

}  // namespace lumaro::testing
