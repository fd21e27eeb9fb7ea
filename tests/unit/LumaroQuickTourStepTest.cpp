/*
 * Checks that the quick tour steps map to the raw values 0 to 3 and back, and that the example
 * shortcuts are built from the stored settings.
 */
#include "Views/SettingsWindow/Tour/LumaroQuickTourStep.h"

#include "Settings/SettingsStore.h"
#include "fakes/FakeUserDefaults.h"

#include <gtest/gtest.h>

using namespace lumaro;

TEST(LumaroQuickTourStepTest, StepsInOrderWithRawValuesAndNoStepOutsideThem)
{
    for (int raw = 0; raw < 4; ++raw) {
        ASSERT_TRUE(quickTourStepFromRawValue(raw));
        EXPECT_EQ(rawValue(*quickTourStepFromRawValue(raw)), raw);
        // The step's raw value doubles as its index in the list, so reordering one without the
        // other fails here.
        EXPECT_EQ(allQuickTourSteps[std::size_t(raw)], *quickTourStepFromRawValue(raw));
    }
    EXPECT_FALSE(quickTourStepFromRawValue(-1));
    EXPECT_FALSE(quickTourStepFromRawValue(4));
}

TEST(LumaroQuickTourStepTest, ExampleShortcutsFollowTheUsersChords)
{
    lumaro::testing::FakeUserDefaults defaults;
    SettingsStore store(defaults);
    // Each setting moves away from its default so that a fixed example text would fail. Option
    // shows as "Alt" in the first shortcut, the count of 3 gives "Ctrl+Alt+Super", and Shift turns
    // up in the last one.
    store.setHotkeyModifier(HotkeyGroup::screenID, 0, HotkeyModifier::option);
    store.setAppFinderModifierCount(3);
    store.setWindowTilingModifier(1, HotkeyModifier::shift);

    EXPECT_EQ(shortcut(LumaroQuickTourStep::jumpCursor, store), QStringLiteral("Alt+Super+2"));
    EXPECT_EQ(shortcut(LumaroQuickTourStep::findApp, store), QStringLiteral("Ctrl+Alt+Super+T"));
    EXPECT_EQ(shortcut(LumaroQuickTourStep::moveWindow, store), QStringLiteral("Ctrl+Alt+Super+2"));
    EXPECT_EQ(shortcut(LumaroQuickTourStep::finish, store), QStringLiteral("Ctrl+Shift+→"));
}
