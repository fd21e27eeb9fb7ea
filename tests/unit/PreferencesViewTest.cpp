/*
 * Opens the real settings window on fake services and checks its tabs, stored choices, live
 * updates and what it tells assistive technologies. Tests put values into the defaults or the
 * settings store, call open(), act by key, click or setting, and then look widgets up by object
 * name. Writes to the defaults are tracked by key, which separates a tab the user picks from one
 * the window merely shows. Controls on a page can be found only after its tab has been shown.
 */
#include "Views/SettingsWindow/PreferencesView.h"

#include "fakes/FakeUserDefaults.h"
#include "fakes/SettingsWindowServices.h"
#include "support/SettingsKeys.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace lumaro;
using lumaro::testing::tabKey;
using lumaro::testing::workflowKey;

namespace {

// Members are destroyed in reverse order, so the view goes before the services it was built from,
// and those before the defaults they were given.
class PreferencesViewTest : public ::testing::Test {
protected:
    // Makes a new window on each call, which is how a test sees what a fresh start reads from the
    // defaults. The former window is destroyed only once the new one has been built.
    PreferencesView& open()
    {
        view = std::make_unique<PreferencesView>(services.environment());
        view->show();
        return *view;
    }

    // This and the helpers below dereference what they find, so open() must come first.
    QTabWidget& tabs() { return *view->findChild<QTabWidget*>(QStringLiteral("settingsTabs")); }
    QString shownTab() { return tabs().currentWidget()->objectName(); }
    // A page is made when its tab is first shown, as a user shows it.
    void showTab(const char* tab)
    {
        // A name that matches no tab changes nothing, so a misspelt one leaves the current page in
        // place.
        for (int i = 0; i < tabs().count(); ++i) {
            if (tabs().widget(i)->objectName() == QLatin1String(tab))
                tabs().setCurrentIndex(i);
        }
    }
    // The button's page must already have been shown, or there is nothing to find.
    QPushButton& button(const char* name)
    {
        return *view->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    lumaro::testing::FakeUserDefaults defaults;
    lumaro::testing::SettingsWindowServices services {defaults};
    std::unique_ptr<PreferencesView> view;
};

}  // namespace

TEST_F(PreferencesViewTest, ATitledWindowOpeningAtItsSmallestSizeWithTheFiveTabsInOrder)
{
    open();
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Lumaro Settings"));
    EXPECT_EQ(view->size(), QSize(760, 470));
    EXPECT_EQ(view->minimumSize(), QSize(760, 470));
    view->resize(1000, 800);
    EXPECT_EQ(view->size(), QSize(1000, 800)) << "the window cannot be made larger";
    // In a tab label Qt takes a single & as the mark of a shortcut letter, so a visible one is
    // written twice. The accessible name has just one.
    const QStringList labels {"Start Here", "Screens", "Cursor && Apps", "Windows", "Settings"};
    const QStringList names {"startHere", "screens", "cursorAndApps", "windows", "settings"};
    // Ends the test on a wrong count, since the loop below uses fixed indexes.
    ASSERT_EQ(tabs().count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tabs().tabText(i), labels[i]);
        EXPECT_EQ(tabs().widget(i)->objectName(), names[i]);
        EXPECT_FALSE(tabs().tabIcon(i).isNull()) << names[i].toStdString();
    }
    EXPECT_EQ(shownTab(), QStringLiteral("startHere"));
    EXPECT_TRUE(defaults.writtenKeys.isEmpty());
}

TEST_F(PreferencesViewTest, OpensOnTheStoredTabMappedAndWritesNothing)
{
    // The selection passes an unknown identifier through unchanged, so falling back to startHere
    // for "somethingElse" is the window's own doing. The stored value stays even then.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"windows", "windows"}, {"displays", "screens"}, {"workflows", "cursorAndApps"},
        {"somethingElse", "startHere"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.stored);
        defaults.setString(tabKey, QString::fromLatin1(entry.stored));
        defaults.writtenKeys.clear();
        open();
        EXPECT_EQ(shownTab(), entry.shown);
        EXPECT_TRUE(defaults.writtenKeys.isEmpty());
        EXPECT_EQ(defaults.string(tabKey), entry.stored);
    }
}

TEST_F(PreferencesViewTest, ATabTheWindowShowsByItselfLeavesTheStoredTabAsItIs)
{
    defaults.setString(tabKey, QStringLiteral("screens"));
    defaults.writtenKeys.clear();
    // This is the view's own showTab(), not the fixture's. It changes the page without counting as
    // the user's pick, so "screens" remains stored.
    open().showTab(QStringLiteral("settings"));
    EXPECT_EQ(shownTab(), QStringLiteral("settings"));
    EXPECT_TRUE(defaults.writtenKeys.isEmpty());

    // The next window opens where the user left it.
    view.reset();
    open();
    EXPECT_EQ(shownTab(), QStringLiteral("screens"));
}

TEST_F(PreferencesViewTest, APickFromTheTabBarByKeyboardStoresTheTabAndTheWorkflowPage)
{
    open();
    QTabBar* bar = tabs().tabBar();
    bar->setFocus();
    // One step right from startHere. Screens is not a workflow page, so the workflow key must
    // still be absent.
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(shownTab(), QStringLiteral("screens"));
    EXPECT_EQ(defaults.string(tabKey), QStringLiteral("screens"));
    EXPECT_FALSE(defaults.string(workflowKey));

    // The first press reaches cursorAndApps and the second windows. Both are workflow pages, and
    // the key must end up with the last one.
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(shownTab(), QStringLiteral("windows"));
    EXPECT_EQ(defaults.string(tabKey), QStringLiteral("windows"));
    EXPECT_EQ(defaults.string(workflowKey), QStringLiteral("windows"));
}

TEST_F(PreferencesViewTest, StartHereButtonsSwitchTheTabWithoutTheWorkflowPage)
{
    defaults.setString(workflowKey, QStringLiteral("cursorAndApps"));
    const struct {
        const char* button;
        const char* tab;
    } cases[] = {{"startHereMoveCursorButton", "cursorAndApps"},
        {"startHereShowScreensButton", "cursorAndApps"}, {"startHereFindCursorButton", "cursorAndApps"},
        {"startHereFindAppButton", "cursorAndApps"}, {"startHereMoveWindowButton", "windows"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.button);
        // Stored again for each case because the previous click replaced it, and the new window
        // must open on the page with the buttons. The written keys are cleared after opening, so
        // what remains comes from the click. The "windows" case is the telling one: the workflow
        // key must still say cursorAndApps.
        defaults.setString(tabKey, QStringLiteral("startHere"));
        open();
        defaults.writtenKeys.clear();
        button(entry.button).click();
        EXPECT_EQ(shownTab(), entry.tab);
        EXPECT_EQ(defaults.writtenKeys, QStringList {tabKey});
        EXPECT_EQ(defaults.string(workflowKey), QStringLiteral("cursorAndApps"));
    }
}

TEST_F(PreferencesViewTest, StartHereRowsShowTheCurrentChordsAndFollowTheirChanges)
{
    open();
    // Reads the label anew on each call, so the later checks see changes in the same open window.
    const auto shortcut = [this](const char* row) {
        return view->findChild<QLabel*>(QString::fromLatin1(row) + QStringLiteral("Shortcut"))->text();
    };
    EXPECT_EQ(shortcut("startHereMoveCursor"), QStringLiteral("Ctrl+Super+1–N  Ctrl+Super+←/→/↑/↓"));
    EXPECT_EQ(shortcut("startHereShowScreens"), QStringLiteral("Ctrl+Super+Space"));
    EXPECT_EQ(shortcut("startHereFindCursor"), QStringLiteral("Ctrl+Super+Return"));

    // Showing screens and finding the cursor share the overlay group, so one change of its first
    // modifier must alter both rows.
    services.settingsStore.setHotkeyModifier(HotkeyGroup::overlay, 0, HotkeyModifier::shift);
    EXPECT_EQ(shortcut("startHereShowScreens"), QStringLiteral("Shift+Super+Space"));
    EXPECT_EQ(shortcut("startHereFindCursor"), QStringLiteral("Shift+Super+Return"));

    services.settingsStore.setAppFinderModifierCount(3);
    EXPECT_EQ(shortcut("startHereFindApp"), QStringLiteral("Ctrl+Alt+Super+A–Z"));
    EXPECT_EQ(shortcut("startHereMoveWindow"), QStringLiteral("Ctrl+Alt+Super+1–N / arrows"));
}

TEST_F(PreferencesViewTest, TextsFollowTheLanguageSettingAtOnce)
{
    open();
    // Set while the window is open: title, tab label and button text must change without building
    // a new window.
    services.settingsStore.setLanguage(AppLanguage::japanese);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Lumaro の設定"));
    EXPECT_EQ(tabs().tabText(0), QStringLiteral("はじめに"));
    EXPECT_EQ(button("startHereMoveWindowButton").text(), QStringLiteral("セットアップ"));
}

TEST_F(PreferencesViewTest, ThePaletteFollowsTheAppearanceSettingAtOnce)
{
    open();
    // Copied before the change. The last check needs it to show that the window really became
    // darker, not just that it matches the dark scheme.
    const QColor light = view->palette().color(QPalette::Window);
    services.settingsStore.setAppearance(AppearanceMode::dark);
    EXPECT_EQ(view->palette().color(QPalette::Window),
        SceneColorScheme::palette(ColorScheme::dark).color(QPalette::Window));
    EXPECT_LT(view->palette().color(QPalette::Window).lightness(), light.lightness());
}

TEST_F(PreferencesViewTest, EveryControlHasANameAndRoleForAssistiveTechnologies)
{
    open();
    // Visits the pages so that their controls exist before the lookups, and ends on the first one.
    for (const char* tab : {"screens", "cursorAndApps", "windows", "settings", "startHere"})
        showTab(tab);
    // A missing widget is reported here by name, but a lambda that returns a value cannot use
    // ASSERT. Qt returns null for a null object, and the ASSERT in the loop then ends the test.
    const auto accessible = [this](const char* name) {
        QWidget* widget = view->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return QAccessible::queryAccessibleInterface(widget);
    };
    const struct {
        const char* name;
        QAccessible::Role role;
        const char* text;
    } cases[] = {
        {"quickTourPrevious", QAccessible::Button, "Previous Step"},
        {"quickTourPlayPause", QAccessible::Button, "Pause Tour"},
        {"quickTourNext", QAccessible::Button, "Next Step"},
        {"quickTourShortcut", QAccessible::StaticText, "Shortcut Ctrl+Super+2"},
        {"quickTourScene", QAccessible::Client,
            "Jump to a Screen. Choose a screen number or direction. The cursor lands there and pulses."},
        {"quickTourCounter", QAccessible::StaticText, "1 of 4"},
        {"startHereMoveWindowButton", QAccessible::Button, "Set Up"},
        // Pickers by their titles, not by what they show.
        {"screenID.firstModifier", QAccessible::ComboBox, "Screen ID Shortcuts, First Modifier"},
        {"screenSwitch.secondModifier", QAccessible::ComboBox, "Screen Switching Shortcuts, Second Modifier"},
        {"shortcuts.appFinder.modifier3", QAccessible::ComboBox, "Modifier 3"},
        {"windowControl.tilingModifier1", QAccessible::ComboBox, "Tiling Modifier 1"},
        {"windowControl.minimizeModifier1", QAccessible::ComboBox, "Modifier 1"},
        {"languagePicker", QAccessible::ComboBox, "Language"},
        // Choices that exclude each other: radio buttons in a named group.
        {"appearancePicker", QAccessible::Grouping, "Appearance"},
        {"shortcuts.appFinder.modifierCount", QAccessible::Grouping, "Modifier Count"},
        {"windowControl.maximizeModifierCount", QAccessible::Grouping,
            "Maximize Active Window, Modifier Count"},
        {"launchAtLoginToggle", QAccessible::CheckBox, "Launch at Login"},
        {"windowControl.showMoveFeedback", QAccessible::CheckBox, "Show Move Feedback"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        QAccessibleInterface* interface = accessible(entry.name);
        ASSERT_NE(interface, nullptr);
        EXPECT_EQ(interface->role(), entry.role);
        EXPECT_EQ(interface->text(QAccessible::Name), QString::fromUtf8(entry.text));
    }
    // "Set Up" alone does not say what is set up, so the description has to.
    EXPECT_EQ(accessible("startHereMoveWindowButton")->text(QAccessible::Description),
        QStringLiteral("Move a Window"));
    // Pickers alike by their titles tell which chord they belong to in their descriptions.
    const struct {
        const char* name;
        const char* description;
    } pickers[] = {
        {"screenID.firstModifier", "Screen ID, first key"},
        {"shortcuts.appFinder.modifier3", "Find App, third key"},
        {"windowControl.tilingModifier1", "Tile Current Screen, first key"},
        {"windowControl.maximizeModifier1", "Maximize Active Window, first key"},
        {"windowControl.minimizeModifier1", "Minimize Active Window, first key"},
    };
    for (const auto& picker : pickers)
        EXPECT_EQ(
            accessible(picker.name)->text(QAccessible::Description), QString::fromUtf8(picker.description))
            << picker.name;

    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs().tabBar());
    ASSERT_NE(bar, nullptr);
    // The five tabs, then the bar's (hidden) scroll buttons.
    ASSERT_GE(bar->childCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar->child(i)->role(), QAccessible::PageTab);
    EXPECT_EQ(bar->child(2)->text(QAccessible::Name), QStringLiteral("Cursor & Apps"));
}

TEST_F(PreferencesViewTest, APickerReadsAsItsTitleWithTheShownItemAsItsText)
{
    open();
    showTab("cursorAndApps");
    auto* picker = view->findChild<QComboBox*>(QStringLiteral("screenID.secondModifier"));
    // Fetched once and used to the end, so the later language checks also show that an interface
    // already handed out follows the change.
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(picker);
    ASSERT_NE(interface->textInterface(), nullptr);
    EXPECT_EQ(interface->text(QAccessible::Value), picker->currentText());
    // An end offset of -1 asks for the text to its end. The shown item must be readable both here
    // and as the value, since the name is taken by the title.
    EXPECT_EQ(interface->textInterface()->text(0, -1), picker->currentText());
    EXPECT_TRUE(interface->state().readOnly);
    EXPECT_TRUE(interface->state().collapsed);
    // Its one child is its pop-up list, with every item it offers.
    ASSERT_EQ(interface->childCount(), 1);
    EXPECT_EQ(interface->child(0)->role(), QAccessible::List);
    EXPECT_EQ(interface->child(0)->childCount(), picker->count());

    services.settingsStore.setLanguage(AppLanguage::japanese);
    EXPECT_EQ(
        interface->text(QAccessible::Name), QStringLiteral("画面番号のショートカット、2つ目の修飾キー"));
    services.settingsStore.setLanguage(AppLanguage::simplifiedChinese);
    EXPECT_EQ(interface->text(QAccessible::Name), QStringLiteral("屏幕编号快捷键，第二个修饰键"));
}

TEST_F(PreferencesViewTest, ASegmentedPickerIsAGroupOfRadioButtonsWithOneChosen)
{
    // Set before opening, so the chosen segment comes from the stored setting and not from a
    // click. Dark is the third segment, index 2.
    services.settingsStore.setAppearance(AppearanceMode::dark);
    open();
    showTab("settings");
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(
        view->findChild<QWidget*>(QStringLiteral("appearancePicker")));
    ASSERT_EQ(group->childCount(), 3);
    const QStringList names {"System", "Light", "Dark"};
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* segment = group->child(i);
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(segment->role(), QAccessible::RadioButton);
        EXPECT_EQ(segment->text(QAccessible::Name), names[i]);
        EXPECT_EQ(segment->state().checked, i == 2);
        // The way back up must lead to the same group widget, so a reader can go from a segment to
        // its group.
        EXPECT_EQ(segment->parent()->object(), group->object());
    }
}

TEST_F(PreferencesViewTest, ControlsThatLookAlikeOnAPageAreToldApartByTheirDescriptions)
{
    // Two displays make the controls that exist per screen appear twice, which is what this test
    // needs. They differ in id, name and frame.
    DisplayInfo left;
    left.displayID = 1;
    left.systemName = QStringLiteral("DUMMY0");
    left.frame = left.visibleFrame = Rect(0, 0, 1920, 1080);
    DisplayInfo right = left;
    right.displayID = 2;
    right.systemName = QStringLiteral("DUMMY1");
    right.frame = right.visibleFrame = Rect(1920, 0, 1280, 1024);
    services.screenProvider().displays = {left, right};
    // Makes the manager take up the displays just given to the provider.
    services.screenManager.refresh();
    services.trustProvider.trusted = true;
    // Two refused shortcuts, each with its retry.
    services.registrar.report = [](const std::vector<HotkeyBinding>& bindings) {
        HotkeyRegistrationReport report;
        for (const HotkeyBinding& binding : bindings) {
            if (binding.command == HotkeyCommand::jumpScreen(2)
                || binding.command == HotkeyCommand::findCursor())
                report.failures.push_back({binding.command, hotkey_status::hotKeyExists, std::nullopt});
            else
                report.registeredCommands.push_back(binding.command);
        }
        return report;
    };
    // Comes after the report is set, so the refusals are in place when the shortcuts are
    // registered.
    services.hotkeyManager.start();
    open();
    // Names known to occur more than once on some page. They are checked at the end, because
    // without any repeated name the loop would pass without comparing anything.
    const QStringList alike {"Configure", "Test Jump", "Screen", "Landing", "Display name",
        "Retry shortcut registration", "Review"};
    QStringList seen;
    for (int tab = 0; tab < tabs().count(); ++tab) {
        tabs().setCurrentIndex(tab);
        QWidget* page = tabs().currentWidget();
        // Groups a page's controls by role and name, the two things that make them sound alike,
        // and collects their descriptions. The map is new for each page, so equal names on
        // different pages do not count.
        std::map<std::pair<int, QString>, QStringList> descriptions;
        for (QWidget* control : page->findChildren<QWidget*>()) {
            // Leaves out what the Tab key cannot reach and what is hidden within the page, since a
            // user does not meet those while moving through it.
            if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(page))
                continue;
            QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(control);
            const QString name = interface->text(QAccessible::Name);
            descriptions[{int(interface->role()), name}] << interface->text(QAccessible::Description);
        }
        for (const auto& [control, told] : descriptions) {
            // A name used once on a page needs no description to tell it apart.
            if (told.size() < 2)
                continue;
            seen << control.second;
            SCOPED_TRACE(::testing::Message()
                << page->objectName().toStdString() << ": " << control.second.toStdString());
            // Neither an empty description nor a repeated one will do. A set drops repeats: two
            // controls both described as "DUMMY0" would give a set of 1 against a list of 2.
            EXPECT_FALSE(told.contains(QString()));
            EXPECT_EQ(QSet<QString>(told.begin(), told.end()).size(), told.size())
                << told.join(u'|').toStdString();
        }
    }
    for (const QString& name : alike)
        EXPECT_TRUE(seen.contains(name)) << name.toStdString() << " was not found twice on a page";
}

TEST_F(PreferencesViewTest, ThePlayButtonSaysWhatItWillDo)
{
    open();
    auto* play = view->findChild<QAbstractButton*>(QStringLiteral("quickTourPlayPause"));
    EXPECT_EQ(play->toolTip(), QStringLiteral("Pause Tour"));
    // The tour is already running when the window opens, so the first click pauses it and the
    // button must now offer to play. Tooltip and accessible name have to change together.
    play->click();
    EXPECT_EQ(play->toolTip(), QStringLiteral("Play Tour"));
    EXPECT_EQ(play->accessibleName(), QStringLiteral("Play Tour"));
}
