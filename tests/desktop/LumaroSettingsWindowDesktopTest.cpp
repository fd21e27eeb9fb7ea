#include "support/DesktopTest.h"
#include "support/SettingsKeys.h"
#include "support/TestApp.h"
#include "support/TrayMenu.h"

#include "Platform/Localizer.h"
#include "Settings/UserDefaults.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace lumaro;
using namespace std::chrono_literals;
using lumaro::testing::settingsDomain;
using lumaro::testing::tabKey;
using lumaro::testing::workflowKey;

namespace {

// The real program's settings window, opened from its tray menu and observed through the accessibility
// tree and the settings file.
class LumaroSettingsWindowDesktopTest : public TrayProgramDesktopTest {
protected:
    JsonFileUserDefaults settings() const
    {
        return JsonFileUserDefaults(QFileInfo(program.settingsFilePath()).path(), settingsDomain);
    }

    // Chooses Preferences... in the tray menu and waits until the settings window has the focus; its node.
    // The menu and the window speak the language of the localizer.
    std::optional<AccessibleNode> openSettingsWindow(const Localizer& language = english())
    {
        const QString title = language.text("Lumaro Settings");
        const auto menu = trayMenu().open();
        if (!menu || !trayMenu().choose(*menu, language.text("Preferences...")))
            return std::nullopt;
        std::optional<AccessibleNode> window;
        waitUntil([&] {
            const auto application = reader.application(program.processId());
            if (application)
                window = reader.find(*application, [&](const AccessibleNode& node) {
                    return reader.name(node) == title && reader.isShowing(node);
                });
            return window.has_value() && activeWindowName() == title;
        });
        return window;
    }

    static const Localizer& english()
    {
        static const Localizer localizer(QLocale(QLocale::English, QLocale::UnitedStates));
        return localizer;
    }

    // The names of every showing node of the window, as a screen reader reads them.
    std::vector<QString> showingNames(const AccessibleNode& window)
    {
        std::vector<QString> names;
        std::vector<AccessibleNode> pending {window};
        while (!pending.empty()) {
            const AccessibleNode node = pending.back();
            pending.pop_back();
            if (!reader.isShowing(node))
                continue;
            names.push_back(reader.name(node));
            for (const AccessibleNode& child : reader.children(node))
                pending.push_back(child);
        }
        return names;
    }

    // The first showing node of the window with that role and name.
    std::optional<AccessibleNode> showing(
        const AccessibleNode& window, const QString& role, const std::function<bool(const QString&)>& name)
    {
        return reader.find(window, [&](const AccessibleNode& node) {
            return reader.roleName(node) == role && reader.isShowing(node) && name(reader.name(node));
        });
    }

    // The same once there is one: a page being built or redrawn (after a change of appearance, say) shows
    // its controls a moment later.
    std::optional<AccessibleNode> awaitShowing(
        const AccessibleNode& window, const QString& role, const std::function<bool(const QString&)>& name)
    {
        std::optional<AccessibleNode> node;
        waitUntil([&] { return (node = showing(window, role, name)).has_value(); });
        return node;
    }

    // Every showing node of the window with that role and name, from the top of the window down.
    std::vector<AccessibleNode> allShowing(
        const AccessibleNode& window, const QString& role, const QString& name)
    {
        std::vector<std::pair<int, AccessibleNode>> found;
        std::vector<AccessibleNode> pending {window};
        while (!pending.empty()) {
            const AccessibleNode node = pending.back();
            pending.pop_back();
            if (reader.roleName(node) == role && reader.name(node) == name && reader.isShowing(node))
                found.emplace_back(reader.extents(node).value_or(QRect()).top(), node);
            for (const AccessibleNode& child : reader.children(node))
                pending.push_back(child);
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<AccessibleNode> nodes;
        for (const auto& [top, node] : found)
            nodes.push_back(node);
        return nodes;
    }

    // Clicks the middle of the node, as a user does.
    bool click(const AccessibleNode& node)
    {
        const auto extents = reader.extents(node);
        return extents
            && xdotool({QStringLiteral("mousemove"), QString::number(extents->center().x()),
                QString::number(extents->center().y()), QStringLiteral("click"), QStringLiteral("1")});
    }

    // Opens the combo box with a click and picks the item of that name by keyboard, as a user does: Down
    // once the popup's list has the focus, each further Down once the one before has moved the highlight,
    // and Return on the item.
    bool pick(const AccessibleNode& comboBox, const QString& item)
    {
        const auto focusedRole = [&] {
            const auto focused = reader.lastFocused();
            return focused ? reader.roleName(*focused) : QString();
        };
        const auto highlighted = [&] {
            const auto focused = reader.lastFocused();
            return focused && reader.roleName(*focused) == QStringLiteral("list item") ? reader.name(*focused)
                                                                                       : QString();
        };
        reader.forgetFocus();
        if (!click(comboBox) || !waitUntil([&] { return focusedRole().startsWith(QStringLiteral("list")); }))
            return false;
        QStringList passed;
        while (highlighted() != item) {
            passed << highlighted();
            if (!xdotool({QStringLiteral("key"), QStringLiteral("Down")})
                || !waitUntil([&] { return !passed.contains(highlighted()); }))
                return false;
        }
        return xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    }

    // The stored custom name of the display at that position of the settings file's display map.
    QString storedDisplayName(int index)
    {
        const auto data = settings().data(QStringLiteral("displayPreferences"));
        if (!data)
            return {};
        const QJsonObject map = QJsonDocument::fromJson(*data).object();
        QStringList names;
        for (const QJsonValue& preference : map)
            names << preference.toObject().value(QStringLiteral("customName")).toString();
        return names.value(index);
    }

    // The tour's step counter as a screen reader reads it ("1 of 4").
    QString tourCounter(const AccessibleNode& window)
    {
        const auto counter = showing(window, QStringLiteral("label"),
            [](const QString& name) { return name.endsWith(QStringLiteral(" of 4")); });
        return counter ? reader.name(*counter) : QString();
    }

    // Whether the program's status card for window commands is on screen.
    static bool statusCardShown() { return shownWindow(QStringLiteral("Lumaro Window Control")).has_value(); }

    static void closeSettingsWindow()
    {
        runTool(QStringLiteral("wmctrl"), {QStringLiteral("-c"), QStringLiteral("Lumaro Settings")});
    }
};

}  // namespace

TEST_F(LumaroSettingsWindowDesktopTest, OpensOnTheStoredTabAndAKeyboardPickOfWindowsStoresBothKeys)
{
    settings().setString(tabKey, QStringLiteral("displays"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    const auto refresh = [&] {
        return showing(*window, QStringLiteral("push button"),
            [](const QString& name) { return name == QStringLiteral("Refresh"); });
    };
    EXPECT_TRUE(waitUntil([&] { return refresh().has_value(); })) << "the Screens page is not shown";
    EXPECT_EQ(settings().string(tabKey), QStringLiteral("displays")) << "opening rewrote the stored tab";

    // The tab bar has the focus in a window just opened; the arrows walk its tabs, one pick at a time.
    for (const QString& tab : {QStringLiteral("cursorAndApps"), QStringLiteral("windows")}) {
        xdotool({QStringLiteral("key"), QStringLiteral("Right")});
        ASSERT_TRUE(waitUntil([&] { return settings().string(tabKey) == tab; })) << tab.toStdString();
    }
    // The workflow page is stored right after the tab.
    EXPECT_TRUE(waitUntil([&] { return settings().string(workflowKey) == QStringLiteral("windows"); }))
        << settings().string(workflowKey).value_or(QString()).toStdString();
}

TEST_F(LumaroSettingsWindowDesktopTest, AStartHereButtonSwitchesTheTabAndClosingAndReopeningKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    const auto configure = awaitShowing(*window, QStringLiteral("push button"),
        [](const QString& name) { return name == QStringLiteral("Configure"); });
    ASSERT_TRUE(configure);
    const auto extents = reader.extents(*configure);
    ASSERT_TRUE(extents);
    xdotool({QStringLiteral("mousemove"), QString::number(extents->center().x()),
        QString::number(extents->center().y()), QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([&] { return settings().string(tabKey) == QStringLiteral("cursorAndApps"); }));
    EXPECT_FALSE(settings().string(workflowKey)) << "a page's switch stored the workflow page";

    // Back to Screens by keyboard, then closed and opened again.
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+Tab")});
    ASSERT_TRUE(waitUntil([&] { return settings().string(tabKey) == QStringLiteral("screens"); }));
    closeSettingsWindow();
    ASSERT_TRUE(waitUntil([&] { return activeWindowName() != QStringLiteral("Lumaro Settings"); }));
    window = openSettingsWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(waitUntil([&] {
        return showing(*window, QStringLiteral("push button"), [](const QString& name) {
            return name == QStringLiteral("Refresh");
        }).has_value();
    })) << "the reopened window is not on Screens";
}

TEST_F(LumaroSettingsWindowDesktopTest, TheTourAdvancesByItself)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    // Read once the window is up, which on a loaded machine may be after the first step already went by.
    const QString shown = tourCounter(*window);
    ASSERT_TRUE(shown.endsWith(QStringLiteral(" of 4"))) << shown.toStdString();
    EXPECT_TRUE(waitUntil([&] {
        const QString now = tourCounter(*window);
        return now.endsWith(QStringLiteral(" of 4")) && now != shown;
    }));
}

TEST_F(LumaroSettingsWindowDesktopTest, StartedPausedTheTourStaysOnItsFirstStep)
{
    ASSERT_NO_FATAL_FAILURE(startProgram({QStringLiteral("--lumaro-ui-test-pause-tour")}));
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    const auto play = awaitShowing(*window, QStringLiteral("push button"),
        [](const QString& name) { return name == QStringLiteral("Play Tour"); });
    EXPECT_TRUE(play) << "the tour does not offer Play";
    // Longer than one autoplay interval: nothing may have advanced.
    EXPECT_FALSE(waitUntil([&] { return tourCounter(*window) != QStringLiteral("1 of 4"); }, 6s));
}

TEST_F(LumaroSettingsWindowDesktopTest, ADisplayRenamedInItsRowKeepsItsNameAcrossARestart)
{
    settings().setString(tabKey, QStringLiteral("screens"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    std::vector<AccessibleNode> fields;
    ASSERT_TRUE(waitUntil([&] {
        fields = allShowing(*window, QStringLiteral("text"), QStringLiteral("Display name"));
        return fields.size() == 2u;
    }));
    ASSERT_TRUE(click(fields[1]));
    xdotool({QStringLiteral("type"), QStringLiteral("Left Desk ")});
    xdotool({QStringLiteral("type"), QStringLiteral("2")});
    const auto stored = [&] {
        for (int i = 0; i < 2; ++i)
            if (storedDisplayName(i) == QStringLiteral("Left Desk 2"))
                return true;
        return false;
    };
    EXPECT_TRUE(waitUntil(stored)) << "the name was not stored";
    EXPECT_EQ(reader.text(fields[1]), QStringLiteral("Left Desk 2"));

    program.stop();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    ASSERT_TRUE(waitUntil([&] {
        fields = allShowing(*window, QStringLiteral("text"), QStringLiteral("Display name"));
        return fields.size() == 2u;
    }));
    EXPECT_EQ(reader.text(fields[1]), QStringLiteral("Left Desk 2"));
    EXPECT_EQ(reader.text(fields[0]), QString());
}

TEST_F(LumaroSettingsWindowDesktopTest, TestJumpMovesThePointerToItsDisplayAndTheFooterSaysSo)
{
    settings().setString(tabKey, QStringLiteral("screens"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    std::vector<AccessibleNode> jumps;
    ASSERT_TRUE(waitUntil([&] {
        jumps = allShowing(*window, QStringLiteral("push button"), QStringLiteral("Test Jump"));
        return jumps.size() == 2u;
    }));
    ASSERT_TRUE(click(jumps[1]));
    EXPECT_TRUE(waitUntil([&] { return pointerPosition() == RootPoint {2560, 512}; }));
    EXPECT_TRUE(waitUntil([&] {
        return showing(*window, QStringLiteral("label"), [](const QString& name) {
            return name == QStringLiteral("Moved to Screen 2");
        }).has_value();
    })) << "the footer does not show the jump";
}

TEST_F(LumaroSettingsWindowDesktopTest, DarkAndJapanesePickedOnTheSettingsPageApplyAtOnce)
{
    settings().setString(tabKey, QStringLiteral("settings"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    // A segment of the appearance picker: a button that stays pressed, read as a check box.
    const auto dark = awaitShowing(*window, QStringLiteral("check box"),
        [](const QString& name) { return name == QStringLiteral("Appearance: Dark"); });
    ASSERT_TRUE(dark);
    ASSERT_TRUE(click(*dark));
    EXPECT_TRUE(
        waitUntil([&] { return settings().string(QStringLiteral("appearance")) == QStringLiteral("dark"); }));

    // The page's one combo box, read by the language it shows.
    const auto language = awaitShowing(*window, QStringLiteral("combo box"),
        [](const QString& name) { return name == QStringLiteral("System Default"); });
    ASSERT_TRUE(language);
    ASSERT_TRUE(pick(*language, QStringLiteral("日本語")));
    EXPECT_TRUE(waitUntil(
        [&] { return settings().string(QStringLiteral("language")) == QStringLiteral("japanese"); }));
    EXPECT_TRUE(waitUntil([&] { return activeWindowName() == QStringLiteral("Lumaro の設定"); }))
        << activeWindowName().toStdString();
}

TEST_F(LumaroSettingsWindowDesktopTest, AMonitorUnpluggedWhileTheScreensPageIsOpenLosesItsRow)
{
    MonitorLayoutRestorer restorer;
    settings().setString(tabKey, QStringLiteral("screens"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    const auto rows
        = [&] { return allShowing(*window, QStringLiteral("text"), QStringLiteral("Display name")).size(); };
    ASSERT_TRUE(waitUntil([&] { return rows() == 2u; }));
    ASSERT_TRUE(runTool(QStringLiteral("xrandr"),
        {QStringLiteral("--output"), QStringLiteral("DUMMY1"), QStringLiteral("--off")}));
    EXPECT_TRUE(waitUntil([&] { return rows() == 1u; }));
    EXPECT_EQ(program.terminate(), 0) << program.log().toStdString();
}

TEST_F(LumaroSettingsWindowDesktopTest, MoveFeedbackSwitchedOffOnTheWindowsPageHidesTheStatusCard)
{
    settings().setString(tabKey, QStringLiteral("windows"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    TestApp app(QStringLiteral("Move feedback"), RootRect {200, 150, 400, 300});
    ASSERT_TRUE(app.start());
    const auto activateApp = [&] {
        return xdotool(
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(app.window())});
    };
    ASSERT_TRUE(activateApp());
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+super+2")});
    ASSERT_TRUE(waitUntil(statusCardShown)) << program.log().toStdString();

    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    const auto feedback = awaitShowing(*window, QStringLiteral("check box"),
        [](const QString& name) { return name == QStringLiteral("Show Move Feedback"); });
    ASSERT_TRUE(feedback);
    ASSERT_TRUE(click(*feedback));
    EXPECT_TRUE(waitUntil([&] {
        const auto stored = settings().data(QStringLiteral("windowControlSettings"));
        return stored
            && QJsonDocument::fromJson(*stored).object().value(QStringLiteral("showsMoveFeedback"))
            == QJsonValue(false);
    })) << "the switch was not stored off";

    // The same move again, once the first card is gone: the command is carried out without a card.
    ASSERT_TRUE(waitUntil([] { return !statusCardShown(); }));
    ASSERT_TRUE(xdotool({QStringLiteral("windowmove"), QString::number(app.window()), QStringLiteral("200"),
        QStringLiteral("150")}));
    ASSERT_TRUE(activateApp());
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+super+2")});
    ASSERT_TRUE(program.waitForLogLines(QStringLiteral("Window control result: "), 2))
        << program.log().toStdString();
    EXPECT_FALSE(waitUntil(statusCardShown, 2s)) << "a card came with move feedback off";
}

TEST_F(LumaroSettingsWindowDesktopTest, APointerChordChangedToAltSuperJumpsWithAltAndNoLongerWithControl)
{
    settings().setString(tabKey, QStringLiteral("cursorAndApps"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    // A picker is read by the modifier it shows; the topmost Ctrl is the Screen ID chord's first.
    std::vector<AccessibleNode> controls;
    ASSERT_TRUE(waitUntil([&] {
        controls = allShowing(*window, QStringLiteral("combo box"), QStringLiteral("Ctrl"));
        return !controls.empty();
    }));
    const QString registered = QStringLiteral("global shortcuts");
    const int registrations = program.countLogLines(registered);
    // Ctrl, Alt, Shift: the second modifier's Super is not offered; Alt is one step down.
    ASSERT_TRUE(pick(controls.front(), QStringLiteral("Alt")));
    ASSERT_TRUE(program.waitForLogLines(registered, registrations + 1)) << program.log().toStdString();

    xdotool({QStringLiteral("key"), QStringLiteral("alt+super+2")});
    EXPECT_TRUE(waitUntil([] {
        return pointerPosition() == RootPoint {2560, 512};
    })) << program.log().toStdString();

    // The old chord, then the new chord for screen 1: only the second is a command.
    const QString handled = QStringLiteral("Handling command");
    const int commands = program.countLogLines(handled);
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+super+2")});
    xdotool({QStringLiteral("key"), QStringLiteral("alt+super+1")});
    EXPECT_TRUE(waitUntil([] { return pointerPosition().value_or(RootPoint {1920, 0}).x < 1920; }));
    EXPECT_EQ(program.countLogLines(handled), commands + 1) << program.log().toStdString();
}

TEST_F(LumaroSettingsWindowDesktopTest, TheGuideSheetOpensFromTheWindowsPageAndClosesWithEscape)
{
    settings().setString(tabKey, QStringLiteral("windows"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    const auto howTo = awaitShowing(*window, QStringLiteral("push button"),
        [](const QString& name) { return name == QStringLiteral("How to Allow..."); });
    ASSERT_TRUE(howTo);
    const auto guideShown = [&] {
        const auto application = reader.application(program.processId());
        return application
            && reader
                   .find(*application,
                       [&](const AccessibleNode& node) {
                           return reader.roleName(node) == QStringLiteral("dialog")
                               && reader.name(node) == QStringLiteral("Allow Accessibility")
                               && reader.isShowing(node);
                       })
                   .has_value();
    };
    ASSERT_TRUE(click(*howTo));
    ASSERT_TRUE(waitUntil([&] {
        return guideShown() && activeWindowName() == QStringLiteral("Allow Accessibility");
    })) << activeWindowName().toStdString();

    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([&] { return !guideShown(); }));
    EXPECT_TRUE(waitUntil([&] { return activeWindowName() == QStringLiteral("Lumaro Settings"); }))
        << activeWindowName().toStdString();
}

// A user of the Chinese interface sees and hears the keys as a PC keyboard prints them on every page, never
// the other platform's glyphs or key names, and the texts of the pages (the last window command's result
// too) in Chinese.
TEST_F(LumaroSettingsWindowDesktopTest, InChineseEveryPageNamesTheKeysAsAPcKeyboardPrintsThem)
{
    settings().setString(QStringLiteral("language"), QStringLiteral("simplifiedChinese"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    TestApp app(QStringLiteral("Key names"), RootRect {200, 150, 400, 300});
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(app.window())}));
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+super+2")});
    ASSERT_TRUE(program.waitForLogLines(QStringLiteral("Window control result: Moved")))
        << program.log().toStdString();

    const Localizer chinese(QLocale(QLocale::Chinese, QLocale::China));
    const auto window = openSettingsWindow(chinese);
    ASSERT_TRUE(window) << program.log().toStdString();
    // One text each page must show, in Chinese where it is words.
    const struct {
        const char* tab;
        QString expected;
    } pages[] = {
        {"startHere", QStringLiteral("Ctrl+Super+空格")},
        {"screens", QStringLiteral("框架 (")},
        {"cursorAndApps", QStringLiteral("Ctrl+Super+2")},
        {"windows", QStringLiteral("已将 lumaro-test-app 移到屏幕 2")},
        {"settings", QStringLiteral("此版本不会自行更新")},
    };
    const QStringList foreign {QStringLiteral("⌃"), QStringLiteral("⌥"), QStringLiteral("⌘"),
        QStringLiteral("⇧"), QStringLiteral("↩"), QStringLiteral("Option"), QStringLiteral("Command")};
    bool first = true;
    for (const auto& page : pages) {
        SCOPED_TRACE(page.tab);
        // The tab bar has the focus in a window just opened; the arrows walk its tabs.
        if (!first)
            xdotool({QStringLiteral("key"), QStringLiteral("Right")});
        first = false;
        ASSERT_TRUE(waitUntil([&] {
            return settings().string(tabKey).value_or(QStringLiteral("startHere"))
                == QString::fromLatin1(page.tab);
        }));
        std::vector<QString> names;
        EXPECT_TRUE(waitUntil([&] {
            names = showingNames(*window);
            return std::ranges::any_of(
                names, [&](const QString& name) { return name.contains(page.expected); });
        })) << page.expected.toStdString();
        for (const QString& name : names) {
            for (const QString& word : foreign)
                EXPECT_FALSE(name.contains(word)) << name.toStdString();
        }
        // The pickers are read by the key they show.
        if (QString::fromLatin1(page.tab) == QStringLiteral("cursorAndApps")) {
            EXPECT_TRUE(std::ranges::count(names, QStringLiteral("Ctrl")) > 0);
        }
    }
}
