#include "support/DesktopTest.h"
#include "support/ModifierItems.h"
#include "support/SettingsKeys.h"
#include "support/TestApp.h"
#include "support/TrayMenu.h"

#include "Platform/Localizer.h"
#include "Settings/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>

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

    // What a screen reader reads on the status card while it is shown.
    std::optional<QString> statusCardText()
    {
        const auto application = reader.application(program.processId());
        if (!application)
            return std::nullopt;
        for (const AccessibleNode& card : reader.children(*application)) {
            if (reader.name(card) != QStringLiteral("Lumaro Window Control") || !reader.isShowing(card))
                continue;
            for (const AccessibleNode& view : reader.children(card)) {
                if (!reader.name(view).isEmpty())
                    return reader.name(view);
            }
        }
        return std::nullopt;
    }

    // The lightness of the window's own background, just inside its bottom-left corner, as the screen shows
    // it.
    static int backgroundLightness(const QRect& window)
    {
        QProcess import;
        import.start(QStringLiteral("import"),
            {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
                QStringLiteral("1x1+%1+%2").arg(window.left() + 4).arg(window.bottom() - 4),
                QStringLiteral("png:-")});
        import.waitForFinished(10000);
        const QImage pixel = QImage::fromData(import.readAllStandardOutput(), "PNG");
        return pixel.isNull() ? -1 : pixel.pixelColor(0, 0).lightness();
    }

    // A stored part of the window-control settings.
    QJsonValue windowControlSetting(const QString& key) const
    {
        const auto stored = settings().data(QStringLiteral("windowControlSettings"));
        return stored ? QJsonDocument::fromJson(*stored).object().value(key) : QJsonValue();
    }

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
    // Read once the tour shows, which on a loaded machine may be after the first step already went by.
    QString shown;
    ASSERT_TRUE(waitUntil([&] { return (shown = tourCounter(*window)).endsWith(QStringLiteral(" of 4")); }))
        << shown.toStdString();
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
    ASSERT_TRUE(waitUntil([&] { return tourCounter(*window) == QStringLiteral("1 of 4"); }))
        << tourCounter(*window).toStdString();
    // Longer than one autoplay interval: no other step may have been shown. A read that found no counter
    // is no step.
    EXPECT_FALSE(waitUntil(
        [&] {
            const QString counter = tourCounter(*window);
            return counter.endsWith(QStringLiteral(" of 4")) && counter != QStringLiteral("1 of 4");
        },
        6s));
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

    // A name set through the accessibility interface, as dictation sets it, is stored as a typed one is.
    ASSERT_TRUE(reader.setText(fields[0], QStringLiteral("Right Desk")));
    EXPECT_TRUE(waitUntil([&] {
        return storedDisplayName(0) == QStringLiteral("Right Desk")
            || storedDisplayName(1) == QStringLiteral("Right Desk");
    })) << "the name was not stored";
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
    // A segment of the appearance picker: a radio button of the group named Appearance.
    const auto dark = awaitShowing(*window, QStringLiteral("radio button"),
        [](const QString& name) { return name == QStringLiteral("Dark"); });
    ASSERT_TRUE(dark);
    const auto group = reader.parent(*dark);
    ASSERT_TRUE(group);
    EXPECT_EQ(reader.name(*group), QStringLiteral("Appearance"));
    ASSERT_TRUE(click(*dark));
    EXPECT_TRUE(
        waitUntil([&] { return settings().string(QStringLiteral("appearance")) == QStringLiteral("dark"); }));

    // The page's one combo box, named for what it picks, reads the language it shows as its text.
    const auto language = awaitShowing(*window, QStringLiteral("combo box"),
        [](const QString& name) { return name == QStringLiteral("Language"); });
    ASSERT_TRUE(language);
    EXPECT_EQ(reader.text(*language), QStringLiteral("System Default"));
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

// The overlays speak the desktop's language and the settings window the language setting, but a window
// command's result reads in English on both.
TEST_F(LumaroSettingsWindowDesktopTest, AMoveReadsTheSameEnglishTextOnTheCardAndAsTheLastAction)
{
    program.setEnvironmentVariable(QStringLiteral("LC_ALL"), QStringLiteral("ja_JP.UTF-8"));
    settings().setString(QStringLiteral("language"), QStringLiteral("english"));
    settings().setString(tabKey, QStringLiteral("windows"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    TestApp app(QStringLiteral("Result language"), RootRect {200, 150, 400, 300});
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(app.window())}));

    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+super+2")});
    std::optional<QString> card;
    ASSERT_TRUE(waitUntil([&] { return (card = statusCardText()).has_value(); }))
        << program.log().toStdString();
    EXPECT_TRUE(card->startsWith(QStringLiteral("Moved ")) && card->endsWith(QStringLiteral(" to Screen 2")))
        << card->toStdString();
    EXPECT_TRUE(
        awaitShowing(*window, QStringLiteral("label"), [&](const QString& name) { return name == *card; }))
        << "the Last Action does not read " << card->toStdString();
}

TEST_F(LumaroSettingsWindowDesktopTest, APointerChordChangedToAltSuperJumpsWithAltAndNoLongerWithControl)
{
    settings().setString(tabKey, QStringLiteral("cursorAndApps"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    // A picker is read by what it picks, with the modifier it shows as its text.
    const auto first = awaitShowing(*window, QStringLiteral("combo box"),
        [](const QString& name) { return name == QStringLiteral("Screen ID Shortcuts, First Modifier"); });
    ASSERT_TRUE(first);
    EXPECT_EQ(reader.text(*first), modifierItem(HotkeyModifier::control));
    const QString registered = QStringLiteral("global shortcuts");
    const int registrations = program.countLogLines(registered);
    // Ctrl, Alt, Shift: the second modifier's Super is not offered; Alt is one step down.
    ASSERT_TRUE(pick(*first, modifierItem(HotkeyModifier::option)));
    EXPECT_TRUE(waitUntil([&] { return reader.text(*first) == modifierItem(HotkeyModifier::option); }));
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

TEST_F(LumaroSettingsWindowDesktopTest,
    TheDesktopsSettingsProgramStartsWithNoTerminationSignalBlockedAndEndsOnTerm)
{
    // A stand-in for the desktop's settings program, first on the program's path: it says who it is and
    // waits, as the real one does. Bash keeps the signal mask it was started with (dash clears it), and so
    // does the sleep it becomes; it forks nothing, since bash blocks SIGINT and SIGTERM for a moment at every
    // fork.
    const QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString standIn = bin.filePath(QStringLiteral("gnome-control-center"));
    const QString pidFile = bin.filePath(QStringLiteral("pid"));
    {
        QFile script(standIn);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            QStringLiteral("#!/bin/bash\necho $$ > '%1'\nexec sleep infinity\n").arg(pidFile).toUtf8());
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    program.setEnvironmentVariable(
        QStringLiteral("PATH"), bin.path() + QStringLiteral(":") + qEnvironmentVariable("PATH"));
    settings().setString(tabKey, QStringLiteral("windows"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    const auto open = awaitShowing(*window, QStringLiteral("push button"),
        [](const QString& name) { return name == QStringLiteral("Open Accessibility Settings"); });
    ASSERT_TRUE(open);
    ASSERT_TRUE(click(*open));

    QString pid;
    ASSERT_TRUE(waitUntil([&] {
        QFile file(pidFile);
        if (!file.open(QIODevice::ReadOnly)
            || (pid = QString::fromLatin1(file.readAll().trimmed())).isEmpty())
            return false;
        QFile command(QStringLiteral("/proc/%1/comm").arg(pid));
        return command.open(QIODevice::ReadOnly) && command.readAll().trimmed() == "sleep";
    })) << "the settings program did not start";
    // However the test ends, the stand-in does not outlive it.
    const auto stopStandIn = qScopeGuard([&] { ::kill(pid.toInt(), SIGKILL); });
    const auto status = [&](const QString& field) {
        QFile file(QStringLiteral("/proc/%1/status").arg(pid));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith(field.toLatin1() + ':'))
                return QString::fromLatin1(line.mid(field.size() + 1).trimmed());
        return QString();
    };
    const qulonglong blocked = status(QStringLiteral("SigBlk")).toULongLong(nullptr, 16);
    EXPECT_EQ(blocked & ((1ULL << (SIGTERM - 1)) | (1ULL << (SIGINT - 1)) | (1ULL << (SIGHUP - 1))), 0u)
        << status(QStringLiteral("SigBlk")).toStdString();

    ASSERT_EQ(::kill(pid.toInt(), SIGTERM), 0);
    // Gone, or a zombie that no one has reaped yet.
    EXPECT_TRUE(waitUntil([&] {
        const QString state = status(QStringLiteral("State"));
        return state.isEmpty() || state.startsWith(u'Z');
    })) << "the settings program ignored SIGTERM";
}

TEST_F(LumaroSettingsWindowDesktopTest, AScreenReaderTogglesSwitchesAndChoicesAndEachIsStoredAndApplied)
{
    settings().setString(tabKey, QStringLiteral("settings"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    const auto extents = reader.extents(*window);
    ASSERT_TRUE(extents);
    EXPECT_GT(backgroundLightness(*extents), 128) << "the window does not start light";

    // A choice: the radio button's toggle action, as a screen reader's "activate" does it.
    const auto dark = awaitShowing(*window, QStringLiteral("radio button"),
        [](const QString& name) { return name == QStringLiteral("Dark"); });
    ASSERT_TRUE(dark);
    EXPECT_FALSE(reader.isChecked(*dark));
    ASSERT_TRUE(reader.doAction(*dark, QStringLiteral("Toggle")))
        << reader.actions(*dark).join(u',').toStdString();
    EXPECT_TRUE(
        waitUntil([&] { return settings().string(QStringLiteral("appearance")) == QStringLiteral("dark"); }));
    EXPECT_TRUE(waitUntil([&] { return reader.isChecked(*dark); }));
    EXPECT_TRUE(waitUntil([&] { return backgroundLightness(*extents) < 100; })) << "dark was not applied";

    // A switch: Launch at Login writes the autostart entry.
    const QDir autostart(QFileInfo(program.settingsFilePath()).path() + QStringLiteral("/autostart"));
    const auto entries
        = [&] { return autostart.entryList({QStringLiteral("*.desktop")}, QDir::Files).size(); };
    ASSERT_EQ(entries(), 0);
    const auto launch = awaitShowing(*window, QStringLiteral("check box"),
        [](const QString& name) { return name == QStringLiteral("Launch at Login"); });
    ASSERT_TRUE(launch);
    ASSERT_TRUE(reader.doAction(*launch, QStringLiteral("Toggle")));
    EXPECT_TRUE(waitUntil([&] { return entries() == 1; })) << "the autostart entry was not written";
    EXPECT_TRUE(waitUntil([&] { return reader.isChecked(*launch); }));
    ASSERT_TRUE(reader.doAction(*launch, QStringLiteral("Toggle")));
    EXPECT_TRUE(waitUntil([&] { return entries() == 0; })) << "the autostart entry was not removed";

    // The Windows page's own switch.
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Page_Up")});
    ASSERT_TRUE(waitUntil([&] { return settings().string(tabKey) == QStringLiteral("windows"); }));
    const auto feedback = awaitShowing(*window, QStringLiteral("check box"),
        [](const QString& name) { return name == QStringLiteral("Show Move Feedback"); });
    ASSERT_TRUE(feedback);
    ASSERT_TRUE(reader.doAction(*feedback, QStringLiteral("Toggle")));
    EXPECT_TRUE(waitUntil([&] {
        return windowControlSetting(QStringLiteral("showsMoveFeedback")) == QJsonValue(false);
    })) << "the switch was not stored off";
}

TEST_F(LumaroSettingsWindowDesktopTest, EveryModifierPickerIsNamedForWhatItPicksAndReadsItsModifier)
{
    settings().setString(tabKey, QStringLiteral("cursorAndApps"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    const struct {
        const char* name;
        HotkeyModifier shown;
    } pickers[] = {
        {"Screen ID Shortcuts, First Modifier", HotkeyModifier::control},
        {"Screen ID Shortcuts, Second Modifier", HotkeyModifier::command},
        {"Screen Switching Shortcuts, First Modifier", HotkeyModifier::control},
        {"Screen Switching Shortcuts, Second Modifier", HotkeyModifier::command},
        {"Visual Shortcuts, First Modifier", HotkeyModifier::control},
        {"Visual Shortcuts, Second Modifier", HotkeyModifier::command},
        {"Modifier 1", HotkeyModifier::control},
        {"Modifier 2", HotkeyModifier::option},
        {"Modifier 3", HotkeyModifier::command},
    };
    for (const auto& picker : pickers) {
        SCOPED_TRACE(picker.name);
        const auto node = awaitShowing(*window, QStringLiteral("combo box"),
            [&](const QString& name) { return name == QString::fromUtf8(picker.name); });
        ASSERT_TRUE(node);
        EXPECT_EQ(reader.text(*node), modifierItem(picker.shown));
    }
    // The App Finder's count: radio buttons in a group named for it.
    const auto threeKeys = awaitShowing(*window, QStringLiteral("radio button"),
        [](const QString& name) { return name == QStringLiteral("3 Keys"); });
    ASSERT_TRUE(threeKeys);
    EXPECT_TRUE(reader.isChecked(*threeKeys));
    const auto group = reader.parent(*threeKeys);
    ASSERT_TRUE(group);
    EXPECT_EQ(reader.name(*group), QStringLiteral("Modifier Count"));
}

TEST_F(LumaroSettingsWindowDesktopTest, TheWheelOverAPickerScrollsThePageUnlessThePickerHasTheFocus)
{
    settings().setString(tabKey, QStringLiteral("windows"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    const auto tiling = awaitShowing(*window, QStringLiteral("combo box"),
        [](const QString& name) { return name == QStringLiteral("Tiling Modifier 1"); });
    ASSERT_TRUE(tiling);
    const auto area = reader.extents(*window);
    ASSERT_TRUE(area);
    const QJsonValue stored = windowControlSetting(QStringLiteral("tilingModifiers"));
    const QString shown = reader.text(*tiling);
    const int registrations = program.countLogLines(QStringLiteral("global shortcuts"));

    // The picker lies below the page's fold at first: the wheel, over the page's left margin, brings it up,
    // a notch at a time.
    const auto top = [&] { return reader.extents(*tiling).value_or(QRect()).top(); };
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(area->left() + 8),
        QString::number(area->center().y())}));
    for (int notches = 0; top() > area->bottom() - 60; ++notches) {
        ASSERT_LT(notches, 20) << "the page does not scroll";
        const int was = top();
        ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("5")}));
        ASSERT_TRUE(waitUntil([&] { return top() < was; }));
    }

    // Resting on the picker, the wheel scrolls the page on: the picker moves up and keeps its modifier.
    const auto before = reader.extents(*tiling);
    ASSERT_TRUE(before);
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(before->center().x()),
        QString::number(before->center().y())}));
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("5")}));
    EXPECT_TRUE(waitUntil([&] { return reader.extents(*tiling).value_or(*before).top() < before->top(); }))
        << "the page did not scroll";
    EXPECT_EQ(reader.text(*tiling), shown);
    EXPECT_EQ(windowControlSetting(QStringLiteral("tilingModifiers")), stored);
    EXPECT_EQ(program.countLogLines(QStringLiteral("global shortcuts")), registrations);

    // Once a click has given it the focus (and Escape has closed its list), the wheel changes it.
    const auto now = reader.extents(*tiling);
    ASSERT_TRUE(now);
    reader.forgetFocus();
    ASSERT_TRUE(click(*tiling));
    ASSERT_TRUE(waitUntil([&] { return reader.lastFocused().has_value(); }));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(waitUntil([&] { return reader.isFocused(*tiling); }));
    ASSERT_TRUE(activeWindowName() == QStringLiteral("Lumaro Settings")) << "Escape closed the window";
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(now->center().x()),
        QString::number(now->center().y()), QStringLiteral("click"), QStringLiteral("5")}));
    EXPECT_TRUE(waitUntil([&] { return windowControlSetting(QStringLiteral("tilingModifiers")) != stored; }));
    EXPECT_NE(reader.text(*tiling), shown);
}

TEST_F(LumaroSettingsWindowDesktopTest, CtrlPageKeysSwitchPagesFromAControlAndEscapeClosesTheWindow)
{
    settings().setString(tabKey, QStringLiteral("settings"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    // The focus in a control of the page: the language picker, its list opened and closed again.
    const auto language = awaitShowing(*window, QStringLiteral("combo box"),
        [](const QString& name) { return name == QStringLiteral("Language"); });
    ASSERT_TRUE(language);
    reader.forgetFocus();
    ASSERT_TRUE(click(*language));
    ASSERT_TRUE(waitUntil([&] { return reader.lastFocused().has_value(); }));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(waitUntil([&] { return reader.isFocused(*language); }));
    EXPECT_EQ(activeWindowName(), QStringLiteral("Lumaro Settings"))
        << "Escape closed the window, not the list";

    const struct {
        const char* keys;
        const char* tab;
    } steps[] = {{"ctrl+Page_Down", "startHere"}, {"ctrl+Page_Up", "settings"}, {"ctrl+Tab", "startHere"},
        {"ctrl+shift+Tab", "settings"}};
    for (const auto& step : steps) {
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QString::fromLatin1(step.keys)}));
        EXPECT_TRUE(waitUntil([&] { return settings().string(tabKey) == QString::fromLatin1(step.tab); }))
            << step.keys;
    }

    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    EXPECT_TRUE(waitUntil([&] { return !reader.isShowing(*window); })) << "Escape did not close the window";
    EXPECT_TRUE(waitUntil([&] { return activeWindowName() != QStringLiteral("Lumaro Settings"); }));
}

TEST_F(LumaroSettingsWindowDesktopTest, ADisabledButtonOffersAScreenReaderNothingToDo)
{
    settings().setString(tabKey, QStringLiteral("settings"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    // A build without an update feed cannot check for updates.
    const auto check = awaitShowing(*window, QStringLiteral("push button"),
        [](const QString& name) { return name == QStringLiteral("Check for Updates..."); });
    ASSERT_TRUE(check);
    EXPECT_FALSE(reader.isEnabled(*check));
    EXPECT_TRUE(reader.actions(*check).isEmpty());
    EXPECT_FALSE(reader.doAction(*check, QStringLiteral("Press")));
}

// A user of the Chinese interface sees and hears the keys as a PC keyboard prints them on every page, never
// the other platform's glyphs or key names, and the texts of the pages in Chinese; the last window command's
// result is composed in English and shown as it is.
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
        {"windows", QStringLiteral("Moved lumaro-test-app to Screen 2")},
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
        // The pickers show the keys by the same names.
        if (QString::fromLatin1(page.tab) == QStringLiteral("cursorAndApps")) {
            EXPECT_TRUE(reader.find(*window, [&](const AccessibleNode& node) {
                return reader.roleName(node) == QStringLiteral("combo box")
                    && reader.text(node) == QStringLiteral("Ctrl");
            }));
        }
    }
}
