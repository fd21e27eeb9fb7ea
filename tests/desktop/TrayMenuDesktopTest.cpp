/*
 * Runs the program on a desktop with two monitors, opens its tray menu and checks what the menu
 * lists and what its entries bring about. Settings are written before the program is started, and
 * the menu is opened after that. Windows appear some time after a click, so their arrival is
 * polled for with waitUntil. Two parametrized fixtures check nothing about the menu's behaviour:
 * they save pictures for the documentation and skip unless an environment variable names the
 * directory.
 */
#include "support/DesktopTest.h"
#include "support/TrayMenu.h"

#include "Platform/Localizer.h"

#include <QRect>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

// One row as the accessibility tree reports it. The defaulted comparison covers role, name and
// enabled state, so whole menus can be compared as vectors.
struct MenuRow {
    QString role;
    QString name;
    bool enabled = false;

    friend bool operator==(const MenuRow&, const MenuRow&) = default;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside MenuRow. A
// failed comparison then shows a row as menu item "Jump Left" (disabled).
void PrintTo(const MenuRow& row, std::ostream* stream)
{
    *stream << row.role.toStdString() << " \"" << row.name.toStdString() << "\""
            << (row.enabled ? "" : " (disabled)");
}

class TrayMenuDesktopTest : public TrayProgramDesktopTest {
protected:
    std::optional<AccessibleNode> openMenu() { return trayMenu().open(); }
    bool choose(const AccessibleNode& menu, const QString& name) { return trayMenu().choose(menu, name); }
    std::optional<QRect> embeddedIcon() { return trayMenu().embeddedIcon(); }

    // Keeps the order in which the reader lists the children, so a comparison of the result checks
    // the order of the menu too.
    std::vector<MenuRow> rows(const AccessibleNode& menu) const
    {
        std::vector<MenuRow> rows;
        for (const AccessibleNode& child : reader.children(menu))
            rows.push_back({reader.roleName(child), reader.name(child), reader.isEnabled(child)});
        return rows;
    }

    bool viewableWindowTitled(const QString& title) const { return !shownTopLevelWindows(title).empty(); }

    // Looks for the state's name in what xprop prints. If xprop fails the answer is false, the
    // same as for a window that has a taskbar entry.
    static bool skipsTaskbar(const QString& window)
    {
        return runTool(
            QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")})
            .value_or(QString())
            .contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"));
    }
};

}  // namespace

TEST_F(TrayMenuDesktopTest, TheIconIsEmbeddedAndItsMenuListsEveryRowInOrder)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto menu = openMenu();
    ASSERT_TRUE(menu) << program.log().toStdString();

    // The pointer is on the tray icon at the top right of the primary monitor, left of the second.
    const QString item = QStringLiteral("menu item");
    const QString separator = QStringLiteral("separator");
    // With the second monitor to the right, Jump Right is enabled and Jump Left is not. Separators
    // count as rows with an empty name and as disabled. The version row is filled from the build's
    // own macros, so it needs no edit for a new version.
    const std::vector<MenuRow> expected {
        {item, QStringLiteral("Lumaro"), false},
        {separator, {}, false},
        {item, QStringLiteral("Jump to Screen 1"), true},
        {item, QStringLiteral("Jump to Screen 2"), true},
        {separator, {}, false},
        {item, QStringLiteral("Jump Left"), false},
        {item, QStringLiteral("Jump Right"), true},
        {item, QStringLiteral("Jump Up"), true},
        {item, QStringLiteral("Jump Down"), false},
        {separator, {}, false},
        {item, QStringLiteral("Show Screen Overlay"), true},
        {item, QStringLiteral("Find Cursor"), true},
        {separator, {}, false},
        {item, QStringLiteral("About Lumaro..."), true},
        {item, QStringLiteral("Check for Updates..."), false},
        {item, QStringLiteral("Preferences..."), true},
        {separator, {}, false},
        {item, QStringLiteral("Direct Version · %1 (%2)").arg(LUMARO_VERSION, LUMARO_BUILD_NUMBER), false},
        {item, QStringLiteral("Quit Lumaro"), true},
    };
    EXPECT_EQ(rows(*menu), expected);
}

TEST_F(TrayMenuDesktopTest, ShowScreenOverlayShowsABadgeOnEachMonitor)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto menu = openMenu();
    ASSERT_TRUE(menu) << program.log().toStdString();
    ASSERT_TRUE(choose(*menu, QStringLiteral("Show Screen Overlay")));
    // Both overlays have to be visible in the same poll; one that closed before the other opened
    // would not do.
    EXPECT_TRUE(waitUntil([&] {
        return viewableWindowTitled(QStringLiteral("Lumaro Screen 1 Overlay"))
            && viewableWindowTitled(QStringLiteral("Lumaro Screen 2 Overlay"));
    }));
}

TEST_F(TrayMenuDesktopTest, QuitLumaroEndsTheProgramWithStatusZero)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto menu = openMenu();
    ASSERT_TRUE(menu) << program.log().toStdString();
    ASSERT_TRUE(choose(*menu, QStringLiteral("Quit Lumaro")));
    // A successful choose only says that the click was sent; the exit status shows that the entry
    // worked. The log is printed on failure because the cause lies in the other process.
    EXPECT_EQ(program.waitForExit(), 0) << program.log().toStdString();
}

TEST_F(TrayMenuDesktopTest, WithTheIconSwitchedOffASecondLaunchOpensTheSettingsWindow)
{
    ASSERT_TRUE(program.writePlainSetting(QStringLiteral("hideDockIcon"), false));
    ASSERT_TRUE(program.writePlainSetting(QStringLiteral("showMenuBarIcon"), false));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // Long enough for the tray to have embedded an icon that was there.
    EXPECT_FALSE(waitUntil([&] { return embeddedIcon().has_value(); }, 1s));

    // With no icon to click, starting the program again is the way to its settings: the window has
    // to appear and then become the active one.
    EXPECT_EQ(program.launchAgain(), 0);
    std::optional<QString> settings;
    // The assignment inside the condition keeps the window found by the last poll.
    EXPECT_TRUE(waitUntil([&] {
        return (settings = shownWindow(QStringLiteral("Lumaro Settings"))).has_value();
    })) << program.log().toStdString();
    EXPECT_TRUE(waitUntil([&] { return activeWindowName() == QStringLiteral("Lumaro Settings"); }));
}

// Runs each test with hideDockIcon false and then true.
class TaskbarEntryDesktopTest : public TrayMenuDesktopTest, public ::testing::WithParamInterface<bool> { };

// The About panel is a window of ours like any other: it follows the setting. The settings window, once
// Preferences has fronted it, shows the taskbar entry until it closes; then the setting applies again.
TEST_P(TaskbarEntryDesktopTest, PreferencesShowsTheEntryUntilTheSettingsWindowCloses)
{
    const bool hideDockIcon = GetParam();
    ASSERT_TRUE(program.writePlainSetting(QStringLiteral("hideDockIcon"), hideDockIcon));
    ASSERT_NO_FATAL_FAILURE(startProgram());

    auto menu = openMenu();
    ASSERT_TRUE(menu) << program.log().toStdString();
    ASSERT_TRUE(choose(*menu, QStringLiteral("About Lumaro...")));
    std::optional<QString> about;
    ASSERT_TRUE(waitUntil([&] { return (about = shownWindow(QStringLiteral("About Lumaro"))).has_value(); }));
    // Compared with the parameter, not with true: a window has to skip the taskbar when the
    // setting is true and must not when it is false.
    EXPECT_TRUE(waitUntil([&] { return skipsTaskbar(*about) == hideDockIcon; }));

    // The menu is opened anew for the second choice, since the node from before stands for the
    // menu that was used up by the first.
    menu = openMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(choose(*menu, QStringLiteral("Preferences...")));
    std::optional<QString> settings;
    ASSERT_TRUE(
        waitUntil([&] { return (settings = shownWindow(QStringLiteral("Lumaro Settings"))).has_value(); }));
    EXPECT_TRUE(waitUntil([&] { return activeWindowName() == QStringLiteral("Lumaro Settings"); }));
    // Even with hideDockIcon true both windows now have an entry, the About panel included, and
    // both have to show it in the same poll.
    EXPECT_TRUE(waitUntil([&] { return !skipsTaskbar(*settings) && !skipsTaskbar(*about); }));

    // Closed only once fronted: a window closed while the activator still looks for it leaves the entry
    // shown.
    ASSERT_TRUE(program.waitForLogLines(QStringLiteral("Brought the settings window to the front")));
    // Asks the window manager to close the window by its title, as a user would, so the program
    // itself keeps running.
    ASSERT_TRUE(runTool(QStringLiteral("wmctrl"), {QStringLiteral("-c"), QStringLiteral("Lumaro Settings")}));
    // With hideDockIcon true the About panel has to change back to skipping the taskbar; with
    // false the condition already holds.
    EXPECT_TRUE(waitUntil([&] { return skipsTaskbar(*about) == hideDockIcon; }));
}

// Names the two cases Hidden and Shown in the test output instead of by number.
INSTANTIATE_TEST_SUITE_P(Setting, TaskbarEntryDesktopTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Hidden" : "Shown"; });

// Not a check: with LUMARO_SCREENSHOT_DIR set, saves the open menu in light and dark, in English, Japanese
// and Simplified Chinese, for the documentation.
class TrayMenuScreenshots
    : public TrayMenuDesktopTest,
      public ::testing::WithParamInterface<std::tuple<const char*, const char*, const char*>> { };

TEST_P(TrayMenuScreenshots, SavesTheOpenMenu)
{
    const QString target = qEnvironmentVariable("LUMARO_SCREENSHOT_DIR");
    // Reported as skipped instead of passed, so a normal run does not look as if it had saved
    // pictures.
    if (target.isEmpty())
        GTEST_SKIP() << "LUMARO_SCREENSHOT_DIR is not set";
    const auto [appearance, language, suffix] = GetParam();
    ASSERT_TRUE(program.writePlainSetting(QStringLiteral("appearance"), QString::fromLatin1(appearance)));
    ASSERT_TRUE(program.writePlainSetting(QStringLiteral("language"), QString::fromLatin1(language)));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto menu = openMenu();
    ASSERT_TRUE(menu);
    // The area below reaches 40 pixels beyond the menu at the left, right and bottom, and its top
    // is moved to 0 to take in the tray icon. A menu at left 1500 and top 30 gives an area from
    // 1460, 0; the intersection then cuts off what lies outside 1920 by 1080.
    const auto extents = reader.extents(*menu);
    ASSERT_TRUE(extents);
    // The menu with the tray icon above it, the first item highlighted by the keyboard.
    const QRect area = extents->adjusted(-40, -extents->top(), 40, 40) & QRect(0, 0, 1920, 1080);
    const QString file = QStringLiteral("%1/menu-%2-%3.png").arg(target, appearance, suffix);
    // Captures the root window because menu and tray icon are separate windows. The crop is
    // written as width, height and offsets, such as 340x500+1460+0.
    EXPECT_TRUE(runTool(QStringLiteral("import"),
        {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
            QStringLiteral("%1x%2+%3+%4")
                .arg(area.width())
                .arg(area.height())
                .arg(area.left())
                .arg(area.top()),
            file}));
}

// Each tuple holds the appearance, the language setting and the ending of the file name, so the
// last one saves menu-dark-zh_CN.png.
INSTANTIATE_TEST_SUITE_P(Menu, TrayMenuScreenshots,
    ::testing::Values(std::tuple("light", "english", "en"), std::tuple("dark", "english", "en"),
        std::tuple("light", "japanese", "ja"), std::tuple("dark", "japanese", "ja"),
        std::tuple("light", "simplifiedChinese", "zh_CN"), std::tuple("dark", "simplifiedChinese", "zh_CN")));

// Not a check: with LUMARO_SCREENSHOT_DIR set, saves the About panel with the window manager's title bar, in
// light and dark, in the system languages English, Japanese and Simplified Chinese (the panel follows the
// system, not the language setting), for the documentation.
class AboutPanelScreenshots
    : public TrayMenuDesktopTest,
      public ::testing::WithParamInterface<std::tuple<const char*, const char*, const char*>> { };

TEST_P(AboutPanelScreenshots, SavesThePanelWithItsTitleBar)
{
    const QString target = qEnvironmentVariable("LUMARO_SCREENSHOT_DIR");
    if (target.isEmpty())
        GTEST_SKIP() << "LUMARO_SCREENSHOT_DIR is not set";
    const auto [appearance, locale, name] = GetParam();
    ASSERT_TRUE(program.writePlainSetting(QStringLiteral("appearance"), QString::fromLatin1(appearance)));
    // The program takes the system's language from its environment.
    program.setEnvironmentVariable(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // Looks up the texts for the same locale that the program gets through LC_ALL. The two have to
    // agree, or neither the menu entry nor the window title would be found.
    const Localizer language {QLocale(QString::fromLatin1(locale))};
    const auto menu = openMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(choose(*menu, language.text("About Lumaro...")));
    // Found as the active window: xdotool's search by name does not match every script.
    ASSERT_TRUE(waitUntil([&] { return activeWindowName() == language.text("About Lumaro"); }))
        << activeWindowName().toStdString();
    // The wait above has just seen the panel active, so this is its id. The output ends in a
    // newline, which is trimmed before the id is passed on.
    const auto about = runTool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    ASSERT_TRUE(about);
    EXPECT_TRUE(runTool(QStringLiteral("import"),
        {QStringLiteral("-frame"), QStringLiteral("-window"), about->trimmed(),
            QStringLiteral("%1/about-%2.png").arg(target, QString::fromLatin1(name))}));
}

// The third value goes into the file name, as in about-light-ja.png. Dark is saved in English
// alone.
INSTANTIATE_TEST_SUITE_P(About, AboutPanelScreenshots,
    ::testing::Values(std::tuple("light", "en_US.UTF-8", "light-en"),
        std::tuple("dark", "en_US.UTF-8", "dark-en"), std::tuple("light", "ja_JP.UTF-8", "light-ja"),
        std::tuple("light", "zh_CN.UTF-8", "light-zh_CN")));
