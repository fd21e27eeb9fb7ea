/*
 * Checks how the stored tab identifier becomes the tab to show, and which keys a change of tab
 * writes. The tests fill a fake defaults store, build a selection on it and compare the mapped
 * selectedTab() with the raw stored value. Changes come in two ways: pickTab() also remembers a
 * workflow page, while PlainTabBinding writes the tab key alone. Both emit changed once.
 */
#include "Views/SettingsWindow/PreferencesTabSelection.h"

#include "fakes/FakeUserDefaults.h"
#include "support/SettingsKeys.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumaro;
using lumaro::testing::tabKey;
using lumaro::testing::workflowKey;

TEST(PreferencesTabSelectionTest, StoredIdentifiersOfEveryReleaseMapToATab)
{
    // The workflow page matters only for the stored tab "workflows", where exactly "windows" leads
    // to the windows tab and the other values tried lead to cursorAndApps. So "shortcuts" with
    // "windows" still gives cursorAndApps. Matching is case-sensitive, and unknown identifiers
    // such as "Screens" come back unchanged.
    const struct {
        const char* stored;  // nullptr: nothing stored
        const char* workflowPage;  // nullptr: nothing stored
        const char* shown;
    } cases[] = {
        {nullptr, nullptr, "startHere"},
        {"startHere", nullptr, "startHere"},
        {"screens", nullptr, "screens"},
        {"cursorAndApps", "windows", "cursorAndApps"},
        {"windows", "cursorAndApps", "windows"},
        {"settings", nullptr, "settings"},
        {"general", nullptr, "startHere"},
        {"displays", nullptr, "screens"},
        {"workflows", "windows", "windows"},
        {"workflows", "cursorAndApps", "cursorAndApps"},
        {"workflows", nullptr, "cursorAndApps"},
        {"workflows", "Windows", "cursorAndApps"},
        {"shortcuts", "windows", "cursorAndApps"},
        {"appFinder", nullptr, "cursorAndApps"},
        {"windowShortcuts", nullptr, "windows"},
        {"windowControl", "cursorAndApps", "windows"},
        {"windowActions", nullptr, "windows"},
        {"Screens", nullptr, "Screens"},
        {"somethingElse", nullptr, "somethingElse"},
        {"", nullptr, ""},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.stored ? entry.stored : "(none)") + " / "
            + (entry.workflowPage ? entry.workflowPage : "(none)"));
        lumaro::testing::FakeUserDefaults defaults;
        if (entry.stored)
            defaults.setString(tabKey, QString::fromLatin1(entry.stored));
        if (entry.workflowPage)
            defaults.setString(workflowKey, QString::fromLatin1(entry.workflowPage));
        // Drops the keys the setup wrote, before the constructor runs, so that a write by the
        // constructor would be noticed too.
        defaults.writtenKeys.clear();
        PreferencesTabSelection selection(defaults);

        EXPECT_EQ(selection.selectedTab(), entry.shown);
        // Reading never writes: a legacy identifier stays until a tab is picked.
        EXPECT_TRUE(defaults.writtenKeys.isEmpty());
        EXPECT_EQ(selection.storedTab(), entry.stored ? entry.stored : "startHere");
    }
}

TEST(PreferencesTabSelectionTest, ATabBarPickRemembersOnlyWorkflowPages)
{
    const struct {
        const char* picked;
        const char* workflowPageAfter;
    } cases[] = {
        {"startHere", "before"},
        {"screens", "before"},
        {"cursorAndApps", "cursorAndApps"},
        {"windows", "windows"},
        {"settings", "before"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.picked);
        lumaro::testing::FakeUserDefaults defaults;
        // The stored tab differs from each pick, so each pick is a real change. "before" is no
        // page name: finding it afterwards proves the workflow key was left alone.
        defaults.setString(tabKey, QStringLiteral("workflows"));
        defaults.setString(workflowKey, QStringLiteral("before"));
        PreferencesTabSelection selection(defaults);
        QSignalSpy changed(&selection, &PreferencesTabSelection::changed);

        selection.pickTab(QString::fromLatin1(entry.picked));
        EXPECT_EQ(defaults.string(tabKey), entry.picked);
        EXPECT_EQ(defaults.string(workflowKey), entry.workflowPageAfter);
        EXPECT_EQ(selection.selectedTab(), entry.picked);
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST(PreferencesTabSelectionTest, APageSwitchWritesTheTabAlone)
{
    for (const char* tab : {"cursorAndApps", "windows", "screens"}) {
        SCOPED_TRACE(tab);
        lumaro::testing::FakeUserDefaults defaults;
        PreferencesTabSelection selection(defaults);
        QSignalSpy changed(&selection, &PreferencesTabSelection::changed);
        const PlainTabBinding binding(selection);

        binding.setValue(QString::fromLatin1(tab));
        // Comparing the whole list shows that the tab key was written once and the workflow key
        // not at all, even for the two workflow pages.
        EXPECT_EQ(defaults.writtenKeys, QStringList {tabKey});
        EXPECT_EQ(binding.value(), tab);
        EXPECT_EQ(selection.selectedTab(), tab);
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST(PreferencesTabSelectionTest, ThePlainBindingReadsTheStoredIdentifierUnmapped)
{
    lumaro::testing::FakeUserDefaults defaults;
    defaults.setString(tabKey, QStringLiteral("displays"));
    PreferencesTabSelection selection(defaults);
    // The binding gives the legacy identifier as stored; the mapping to "screens" happens in
    // selectedTab().
    EXPECT_EQ(PlainTabBinding(selection).value(), QStringLiteral("displays"));
    EXPECT_EQ(selection.selectedTab(), QStringLiteral("screens"));
}
