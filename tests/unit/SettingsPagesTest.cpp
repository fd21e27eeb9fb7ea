/*
 * Drives the settings pages as a user would, by typing into and clicking on widgets found by
 * object name, then checks both what the widgets show and what the services behind them hold. The
 * fixture keeps the fake defaults, the services built on them and the open window together, so a
 * test can change one side and read the other. State that a page takes up while opening has to be
 * prepared before open() is called. The last test builds these objects itself, because its fake
 * must be prepared before the services exist.
 */
#include "Views/SettingsWindow/Controls/SymbolLabel.h"
#include "Views/SettingsWindow/Pages/DisplaySettingsView.h"
#include "Views/SettingsWindow/Pages/GeneralSettingsView.h"
#include "Views/SettingsWindow/PreferencesView.h"

#include "fakes/FakeUserDefaults.h"
#include "fakes/SettingsWindowServices.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumaro;

namespace {

// The display whose left edge is at 0 becomes the main one, so a test that lists displays side by
// side should place one there. The visible frame equals the full frame, which means no space is
// reserved for panels.
DisplayInfo display(std::uint32_t id, const char* name, double x)
{
    DisplayInfo info;
    info.displayID = id;
    info.systemName = QString::fromLatin1(name);
    info.frame = info.visibleFrame = Rect(x, 0, 1920, 1080);
    info.isMain = x == 0;
    return info;
}

class SettingsPagesTest : public ::testing::Test {
protected:
    // Opening a second page destroys the one before it, so a reference returned earlier dangles
    // after the next call. The reference is taken before the move because moving empties the local
    // pointer.
    template <typename Page, typename... Arguments> Page& open(Arguments&&... arguments)
    {
        auto page = std::make_unique<Page>(services.environment(), std::forward<Arguments>(arguments)...);
        Page& shown = *page;
        window = std::move(page);
        window->show();
        window->activateWindow();
        // A widget can take keyboard focus only in an active window, so the typing tests depend on
        // this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return shown;
    }

    // Searches the whole window unless a parent is given. The parent matters for names that
    // repeat, such as the name field found inside one display's row. Hidden widgets are found too,
    // so visibility needs its own check.
    template <typename Widget> Widget& child(const char* name, QWidget* within = nullptr)
    {
        Widget* found = (within ? within : window.get())->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Declaration order matters: the services and the selection are built on the defaults, and the
    // window is destroyed first, while what it was built with is still alive.
    lumaro::testing::FakeUserDefaults defaults;
    lumaro::testing::SettingsWindowServices services {defaults};
    PreferencesTabSelection selection {defaults};
    std::unique_ptr<QWidget> window;
};

TEST_F(SettingsPagesTest, ANameBeingTypedKeepsItsSpacesWhileTheStoreHoldsItTrimmed)
{
    // The provider only holds the list; refresh() brings it into the screen manager, and must run
    // before the page opens for the rows to be there.
    services.screenProvider().displays = {display(1, "DUMMY0", 0), display(2, "DUMMY1", 1920)};
    services.screenManager.refresh();
    open<DisplaySettingsView>();
    auto& field = child<QLineEdit>("displayNameField", &child<QWidget>("displayRow-2"));
    field.setFocus();
    ASSERT_TRUE(field.hasFocus());

    // The trailing space is the point of this step. The store trims it, and if the field were
    // refilled from the store at once, typing 2 next would give "Left Desk2" instead of "Left Desk
    // 2".
    QTest::keyClicks(&field, QStringLiteral("Left Desk "));
    EXPECT_EQ(services.screenManager.displays()[1].customName, QStringLiteral("Left Desk"));
    EXPECT_EQ(field.text(), QStringLiteral("Left Desk "));
    QTest::keyClicks(&field, QStringLiteral("2"));
    EXPECT_EQ(field.text(), QStringLiteral("Left Desk 2"));
    EXPECT_EQ(services.screenManager.displays()[1].customName, QStringLiteral("Left Desk 2"));

    // Once editing ends there is no typing left to disturb, so losing focus replaces the text with
    // the trimmed name and both spaces disappear.
    QTest::keyClicks(&field, QStringLiteral("  "));
    field.clearFocus();
    EXPECT_EQ(field.text(), QStringLiteral("Left Desk 2"));
}

// Dictation and on-screen keyboards change the text through the accessibility interface, not by keys.
TEST_F(SettingsPagesTest, ANameChangedThroughTheAccessibilityInterfaceIsStored)
{
    services.screenProvider().displays = {display(1, "DUMMY0", 0), display(2, "DUMMY1", 1920)};
    services.screenManager.refresh();
    open<DisplaySettingsView>();
    auto& field = child<QLineEdit>("displayNameField", &child<QWidget>("displayRow-2"));
    QAccessibleEditableTextInterface* text
        = QAccessible::queryAccessibleInterface(&field)->editableTextInterface();
    ASSERT_NE(text, nullptr);

    text->insertText(0, QStringLiteral("Desk"));
    EXPECT_EQ(services.screenManager.displays()[1].customName, QStringLiteral("Desk"));
    // The range 0 to 4 covers the whole of "Desk", so the new name replaces it rather than being
    // added to it.
    text->replaceText(0, 4, QStringLiteral("Left Desk"));
    EXPECT_EQ(services.screenManager.displays()[1].customName, QStringLiteral("Left Desk"));
    EXPECT_EQ(field.text(), QStringLiteral("Left Desk"));
}

TEST_F(SettingsPagesTest, WithoutDisplaysTheScreensPageSaysSoAndCountsNothing)
{
    services.screenProvider().displays = {};
    services.screenManager.refresh();
    open<DisplaySettingsView>();
    EXPECT_TRUE(child<QLabel>("noDisplaysDetected").isVisible());
    QStringList texts;
    // The counts are looked for by text among the window's labels, so the test does not depend on
    // their order or object names.
    for (const QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("0 detected")));
    EXPECT_TRUE(texts.contains(QStringLiteral("0 managed")));
    EXPECT_TRUE(texts.contains(QStringLiteral("8 available")));
    EXPECT_FALSE(child<QWidget>("lastCursorMoveResult").isVisible());
}

TEST_F(SettingsPagesTest, TheIconSwitchesNeverHideBothIcons)
{
    // Turning this icon off while the Dock icon is hidden makes the store show the Dock icon
    // first. That is why both switches start unchecked, although the default for hiding the Dock
    // icon is on.
    services.settingsStore.setShowMenuBarIcon(false);
    open<GeneralSettingsView>(PlainTabBinding(selection));
    auto& hideDockIcon = child<QCheckBox>("hideDockIconToggle");
    auto& showMenuBarIcon = child<QCheckBox>("showMenuBarIconToggle");
    ASSERT_FALSE(hideDockIcon.isChecked());
    ASSERT_FALSE(showMenuBarIcon.isChecked());

    // One click moves two switches: hiding the Dock icon brings the menu bar icon back. The click
    // further down works the other way round, and turning the menu bar icon off unchecks the Dock
    // switch.
    hideDockIcon.click();
    EXPECT_TRUE(hideDockIcon.isChecked());
    EXPECT_TRUE(showMenuBarIcon.isChecked());
    EXPECT_TRUE(services.settingsStore.hideDockIcon());
    EXPECT_TRUE(services.settingsStore.showMenuBarIcon());

    showMenuBarIcon.click();
    EXPECT_FALSE(hideDockIcon.isChecked());
    EXPECT_FALSE(showMenuBarIcon.isChecked());
}

TEST_F(SettingsPagesTest, TheTrayNoteSaysHowToReachTheWindowWithoutTheTrayIcon)
{
    const QString launchAgain
        = QStringLiteral("Without the tray icon, launching Lumaro again opens this window.");
    // A null note means the label must be hidden. With the icon switched off the text is the same
    // with or without a tray, so the setting is considered before the missing tray; the tray
    // matters only while the icon is on.
    const struct {
        bool showsTrayIcon;
        bool hasTrayHost;
        const char* note;
    } cases[] = {
        {true, true, nullptr},
        {true, false, "No tray was found on this desktop. Launching Lumaro again opens this window."},
        {false, true, "Without the tray icon, launching Lumaro again opens this window."},
        {false, false, "Without the tray icon, launching Lumaro again opens this window."},
    };
    for (const auto& c : cases) {
        // Both inputs are set before the page opens, so its first showing already reflects them.
        // Each round opens a new page in place of the last.
        services.settingsStore.setShowMenuBarIcon(c.showsTrayIcon);
        services.hasTrayHost = c.hasTrayHost;
        open<GeneralSettingsView>(PlainTabBinding(selection));
        const auto& note = child<SymbolLabel>("trayNote");
        const std::string where = std::string(c.showsTrayIcon ? "icon on" : "icon off")
            + (c.hasTrayHost ? ", tray" : ", no tray");
        EXPECT_EQ(note.isVisible(), c.note != nullptr) << where;
        if (c.note) {
            EXPECT_EQ(note.text(), QString::fromUtf8(c.note)) << where;
        }
        const auto& toggle = child<QCheckBox>("showMenuBarIconToggle");
        // Unlike the note, the switch's tooltip and accessible description stay the same in the
        // four cases, so the advice can be read before the icon is turned off.
        EXPECT_EQ(toggle.toolTip(), launchAgain) << where;
        EXPECT_EQ(toggle.accessibleDescription(), launchAgain) << where;
    }
}

TEST_F(SettingsPagesTest, TurningTheTrayIconOffSaysAtOnceHowToReachTheWindow)
{
    open<GeneralSettingsView>(PlainTabBinding(selection));
    const auto& note = child<SymbolLabel>("trayNote");
    ASSERT_FALSE(note.isVisible());
    // The same page stays open here, so the note has to follow the setting's change without being
    // shown again.
    child<QCheckBox>("showMenuBarIconToggle").click();
    EXPECT_TRUE(note.isVisible());
    EXPECT_EQ(
        note.text(), QStringLiteral("Without the tray icon, launching Lumaro again opens this window."));

    // A tray that stopped since the page was made is seen the next time the page is shown.
    child<QCheckBox>("showMenuBarIconToggle").click();
    EXPECT_FALSE(note.isVisible());
    services.hasTrayHost = false;
    window->hide();
    window->show();
    EXPECT_TRUE(note.isVisible());
    EXPECT_TRUE(note.text().startsWith(QStringLiteral("No tray was found")));
}

// The page switches tabs through the selection it was bound to, so the result is read from the
// fixture's selection and not from a widget. Going to the accessibility setup leaves the
// permission status at not authorized.
TEST_F(SettingsPagesTest, ASetupButtonOnlySwitchesTheTab)
{
    open<GeneralSettingsView>(PlainTabBinding(selection));
    const QStringList before = services.launchAtLoginLog;
    child<QPushButton>("setupAccessibilityButton").click();
    EXPECT_EQ(selection.storedTab(), PreferencesTabSelection::windows);
    child<QPushButton>("setupScreensButton").click();
    EXPECT_EQ(selection.storedTab(), PreferencesTabSelection::screens);
    EXPECT_EQ(services.permissionController.status(), AccessibilityPermissionStatus::notAuthorized);
    EXPECT_FALSE(defaults.writtenKeys.contains(QStringLiteral("selectedWorkflowPage")));
}

TEST_F(SettingsPagesTest, TheLaunchSwitchShowsWhatTheDesktopReports)
{
    open<GeneralSettingsView>(PlainTabBinding(selection));
    // Opening the page is enough to make it query the status. The click must then reach the
    // service as a registration, not just change the check mark.
    EXPECT_TRUE(services.launchAtLoginLog.contains(QStringLiteral("status")));
    auto& launchAtLogin = child<QCheckBox>("launchAtLoginToggle");
    launchAtLogin.click();
    EXPECT_TRUE(services.launchAtLoginLog.contains(QStringLiteral("register")));
    EXPECT_TRUE(launchAtLogin.isChecked());
}

TEST_F(SettingsPagesTest, TheLaunchNoteSaysWhyLaunchAtLoginCannotBeUsed)
{
    const QString reason = QStringLiteral("The folder /home/u/.config/autostart cannot be written to.");
    // Status and reason are set before opening, since that is when the page asks for them. The
    // note repeats the service's reason word for word.
    services.launchAtLoginService.currentStatus = LaunchAtLoginStatus::unavailable;
    services.launchAtLoginService.reasonUnavailable = reason;
    open<GeneralSettingsView>(PlainTabBinding(selection));
    EXPECT_FALSE(child<QCheckBox>("launchAtLoginToggle").isEnabled());
    auto& note = child<SymbolLabel>("launchAtLoginNote");
    EXPECT_TRUE(note.isVisible());
    EXPECT_EQ(note.text(), reason);
}

TEST_F(SettingsPagesTest, TheWindowSaysWhileTheSettingsCannotBeSaved)
{
    open<PreferencesView>();
    auto& banner = child<QWidget>("settingsWriteError");
    EXPECT_FALSE(banner.isVisible());

    defaults.failure = SettingsWriteError {SettingsWriteError::Kind::writeFailed,
        QStringLiteral("/home/u/.config/lumaro.json"), QStringLiteral("Disk full")};
    // The failure shows only when something is written, so a setter has to run after it is set.
    // The path goes into the banner's sentence and the detail gets a label of its own.
    services.settingsStore.setAppearance(AppearanceMode::dark);
    EXPECT_TRUE(banner.isVisible());
    QStringList texts;
    for (const QLabel* label : banner.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "Settings could not be saved to /home/u/.config/lumaro.json. Changes last until Lumaro quits.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Disk full")));

    // Removing the failure does not itself write anything; the next successful write takes the
    // banner down.
    defaults.failure.reset();
    services.settingsStore.setAppearance(AppearanceMode::light);
    EXPECT_FALSE(banner.isVisible());
}

TEST(SettingsWindowNoticeTest, TheFirstWindowAfterAnUnreadableSettingsFileSaysWhereItsCopyIs)
{
    lumaro::testing::FakeUserDefaults defaults;
    // Set before the services are built, which the fixture's ready-made members would not allow.
    defaults.unreadableCopy = QStringLiteral("/home/u/.config/lumaro.json.unreadable-1");
    lumaro::testing::SettingsWindowServices services {defaults};
    const auto notice = [](const PreferencesView& view) {
        return view.findChild<QWidget*>(QStringLiteral("unreadableSettingsNotice"));
    };
    {
        PreferencesView first(services.environment());
        first.show();
        ASSERT_TRUE(notice(first));
        EXPECT_TRUE(notice(first)->isVisible());
        QStringList texts;
        for (const QLabel* label : notice(first)->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(QStringLiteral(
            "Your settings file could not be read, so Lumaro started with default settings. A copy "
            "was kept at /home/u/.config/lumaro.json.unreadable-1.")))
            << texts.join(u'|').toStdString();
    }
    PreferencesView second(services.environment());
    second.show();
    ASSERT_TRUE(notice(second));
    EXPECT_FALSE(notice(second)->isVisible());
}

}  // namespace
