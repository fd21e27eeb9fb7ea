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
        EXPECT_EQ(allQuickTourSteps[std::size_t(raw)], *quickTourStepFromRawValue(raw));
    }
    EXPECT_FALSE(quickTourStepFromRawValue(-1));
    EXPECT_FALSE(quickTourStepFromRawValue(4));
}

TEST(LumaroQuickTourStepTest, ExampleShortcutsFollowTheUsersChords)
{
    lumaro::testing::FakeUserDefaults defaults;
    SettingsStore store(defaults);
    store.setHotkeyModifier(HotkeyGroup::screenID, 0, HotkeyModifier::option);
    store.setAppFinderModifierCount(3);
    store.setWindowTilingModifier(1, HotkeyModifier::shift);

    const QString screenID = store.hotkeySettings().modifierSymbols(HotkeyGroup::screenID);
    const QString appFinder = chordSymbols(store.appFinderSettings().modifiers);
    const QString tiling = chordSymbols(store.windowControlSettings().tilingModifiers);
    ASSERT_EQ(screenID, QStringLiteral("⌥⌘"));
    ASSERT_EQ(appFinder.size(), 3);
    EXPECT_EQ(shortcut(LumaroQuickTourStep::jumpCursor, store), screenID + "2");
    EXPECT_EQ(shortcut(LumaroQuickTourStep::findApp, store), appFinder + "T");
    EXPECT_EQ(shortcut(LumaroQuickTourStep::moveWindow, store), appFinder + "2");
    EXPECT_EQ(shortcut(LumaroQuickTourStep::finish, store), tiling + QStringLiteral("→"));
}
