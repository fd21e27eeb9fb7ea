/*
 * Drives the settings window activator with fakes for the windows and the taskbar entry, and with
 * a scheduler moved by hand, so retries need no real waiting. A request applies false (entry
 * shown), looks for the window and, if it finds one, fronts it and watches for its close. If it
 * finds none, it looks again 100 ms later. Closing the newest fronted window applies the hidden
 * setting as it is at that moment.
 */
#include "Services/Shell/SettingsWindowActivator.h"

#include "fakes/FakeDockIconVisibilityApplier.h"
#include "fakes/FakeSettingsWindowLocator.h"
#include "fakes/ManualScheduler.h"

#include <gtest/gtest.h>

using namespace lumaro;
using namespace lumaro::testing;
using namespace std::chrono_literals;

namespace {

constexpr SettingsWindowHandle settingsWindow = 1;
constexpr SettingsWindowHandle reopenedWindow = 2;

class SettingsWindowActivatorTest : public ::testing::Test {
protected:
    void activate()
    {
        activator.activate(1, [this] { return dockIconHidden; });
    }

    FakeDockIconVisibilityApplier applier;
    FakeSettingsWindowLocator windows;
    ManualScheduler scheduler;
    // Takes the three fakes above, so it must be declared after them: members are built in this
    // order and destroyed in reverse.
    SettingsWindowActivator activator {applier, windows, scheduler};
    bool dockIconHidden = true;
};

}  // namespace

TEST_F(SettingsWindowActivatorTest, AnOpenWindowIsFrontedAtOnceWithTheTaskbarEntryShown)
{
    windows.shown = settingsWindow;
    activate();
    EXPECT_EQ(windows.fronted, std::vector<SettingsWindowHandle> {settingsWindow});
    EXPECT_EQ(applier.applied, std::vector<bool> {false});
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(SettingsWindowActivatorTest, ClosingTheFrontedWindowRestoresTheEntryFromTheSettingReadThen)
{
    for (const bool hiddenAtClose : {true, false}) {
        FakeDockIconVisibilityApplier closeApplier;
        FakeSettingsWindowLocator closeWindows;
        SettingsWindowActivator closeActivator(closeApplier, closeWindows, scheduler);
        // Starts as the opposite of the value at close, so a setting read too early would show up
        // as a wrong second entry.
        bool hidden = !hiddenAtClose;
        closeWindows.shown = settingsWindow;
        closeActivator.activate(1, [&hidden] { return hidden; });
        hidden = hiddenAtClose;
        closeWindows.close(settingsWindow);
        EXPECT_EQ(closeApplier.applied, (std::vector<bool> {false, hiddenAtClose}));
        EXPECT_EQ(closeWindows.liveWatches(), 0u);
    }
}

TEST_F(SettingsWindowActivatorTest, AWindowThatAppearsLaterIsFoundByTheNextLook)
{
    activate();
    scheduler.advance(250ms);
    // Looks fall at 0, 100 and 200 ms; the fourth is due at 300 ms, within the next advance.
    EXPECT_EQ(windows.looks, 3);
    EXPECT_TRUE(windows.fronted.empty());

    windows.shown = settingsWindow;
    scheduler.advance(100ms);
    EXPECT_EQ(windows.looks, 4);
    EXPECT_EQ(windows.fronted, std::vector<SettingsWindowHandle> {settingsWindow});
    // Every look shows the taskbar entry again.
    EXPECT_EQ(applier.applied, std::vector<bool>(4, false));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(SettingsWindowActivatorTest, GivesUpSilentlyAfterThirtyLooksWithTheEntryShown)
{
    activate();
    scheduler.advance(10s);
    // One look at once and 29 retries 100 ms apart, so the last falls at 2.9 s.
    EXPECT_EQ(windows.looks, 30);
    EXPECT_TRUE(windows.fronted.empty());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    EXPECT_FALSE(applier.applied.back());
}

TEST_F(SettingsWindowActivatorTest, OnlyTheNewestFrontedWindowRestoresTheEntry)
{
    windows.shown = settingsWindow;
    activate();
    activate();
    EXPECT_EQ(windows.liveWatches(), 1u);

    windows.shown = reopenedWindow;
    activate();
    // A newer window has been fronted since, so this close must add nothing to the three entries
    // from the requests.
    windows.close(settingsWindow);
    EXPECT_EQ(applier.applied, (std::vector<bool> {false, false, false}));

    windows.close(reopenedWindow);
    EXPECT_EQ(applier.applied, (std::vector<bool> {false, false, false, true}));
}

TEST_F(SettingsWindowActivatorTest, ANewRequestReplacesAPendingRetry)
{
    activate();
    scheduler.advance(100ms);
    activate();
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    scheduler.advance(10s);
    // Two looks from the first request, at 0 and 100 ms, plus a full thirty from the second, whose
    // count starts afresh.
    EXPECT_EQ(windows.looks, 32);
}
