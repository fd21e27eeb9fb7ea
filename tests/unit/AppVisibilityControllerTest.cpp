/*
 * Checks when the controller hands the stored dock icon setting to the applier: once at the start,
 * then at each change of value. The fixture's store is the input and the fake applier's list of
 * applied values is the output. A start comes from the launch notification or, for an application
 * that is already running, from a task on the manual scheduler. The tests choose a setting, make
 * the controller, trigger a start and compare the list in order.
 */
#include "Services/Shell/AppVisibilityController.h"

#include "Settings/SettingsStore.h"
#include "fakes/FakeDockIconVisibilityApplier.h"
#include "fakes/FakeUserDefaults.h"
#include "fakes/ManualScheduler.h"

#include <gtest/gtest.h>

using namespace lumaro;
using namespace lumaro::testing;
using namespace std::chrono_literals;

namespace {

class AppVisibilityControllerTest : public ::testing::Test {
protected:
    std::unique_ptr<AppVisibilityController> makeController(bool applicationIsRunning)
    {
        return std::make_unique<AppVisibilityController>(
            store, applier, launch, applicationIsRunning, scheduler);
    }

    // The store is built on these defaults, so they must stay declared before it.
    FakeUserDefaults defaults;
    SettingsStore store {defaults};
    FakeDockIconVisibilityApplier applier;
    ApplicationLaunchNotifier launch;
    ManualScheduler scheduler;
};

}  // namespace

TEST_F(AppVisibilityControllerTest, AppliesTheSettingOnlyOnceLaunchingHasFinished)
{
    store.setHideDockIcon(true);
    const auto controller = makeController(false);
    // With the application still launching no start task is waiting, so even a full second brings
    // no call.
    scheduler.advance(1s);
    EXPECT_TRUE(applier.applied.empty());

    launch.notifyDidFinishLaunching();
    EXPECT_EQ(applier.applied, std::vector<bool> {true});
}

TEST_F(AppVisibilityControllerTest, ChangesBeforeLaunchAreNotAppliedOneByOne)
{
    store.setHideDockIcon(true);
    const auto controller = makeController(false);
    store.setHideDockIcon(false);
    store.setHideDockIcon(true);
    store.setHideDockIcon(false);
    EXPECT_TRUE(applier.applied.empty());

    launch.notifyDidFinishLaunching();
    EXPECT_EQ(applier.applied, std::vector<bool> {false});
}

TEST_F(AppVisibilityControllerTest, StartsOnceWhenBothTheNotificationAndTheStartTaskCome)
{
    const auto controller = makeController(true);
    launch.notifyDidFinishLaunching();
    scheduler.advance(0ms);
    launch.notifyDidFinishLaunching();
    // The setting was never touched, so the expected value is the store's own default. A single
    // element shows that three triggers made one start.
    EXPECT_EQ(applier.applied, std::vector<bool> {store.hideDockIcon()});
}

TEST_F(AppVisibilityControllerTest, AnAlreadyRunningApplicationStartsFromTheScheduledTask)
{
    store.setHideDockIcon(false);
    const auto controller = makeController(true);
    EXPECT_TRUE(applier.applied.empty());
    scheduler.advance(0ms);
    EXPECT_EQ(applier.applied, std::vector<bool> {false});
}

TEST_F(AppVisibilityControllerTest, AfterStartEveryChangeIsAppliedAndRepeatsAreNot)
{
    store.setHideDockIcon(true);
    const auto controller = makeController(false);
    launch.notifyDidFinishLaunching();
    // Something else (the settings window) showed the taskbar entry meanwhile; the setting still rules.
    store.setHideDockIcon(true);
    store.setHideDockIcon(false);
    store.setHideDockIcon(false);
    store.setHideDockIcon(true);
    // The start gives true, the repeated true adds nothing, the two false calls count once, and
    // the last true counts again. The extra parentheses keep the macro from splitting the list at
    // its commas.
    EXPECT_EQ(applier.applied, (std::vector<bool> {true, false, true}));
}
