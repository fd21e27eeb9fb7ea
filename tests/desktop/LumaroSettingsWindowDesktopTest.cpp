#include "AccessibleReader.h"
#include "DesktopTest.h"
#include "LumaroProcess.h"
#include "TestTray.h"
#include "TrayMenu.h"

#include "Settings/UserDefaults.h"

#include <QFileInfo>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

const QString domain = QStringLiteral("com.velderan.lumaro");
const QString tabKey = QStringLiteral("selectedPreferencesTab");
const QString workflowKey = QStringLiteral("selectedWorkflowPage");

// The real program's settings window, opened from its tray menu and observed through the accessibility
// tree and the settings file.
class LumaroSettingsWindowDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        m_tray = std::make_unique<TestTray>(connection(), screenNumber());
        ASSERT_TRUE(m_tray->start());
        ASSERT_TRUE(reader.listenForFocus());
        m_trayMenu = std::make_unique<TrayMenu>(connection(), root(), reader);
    }

    void startProgram(const QStringList& arguments = {})
    {
        program.setArguments(arguments);
        const auto failure = program.start();
        ASSERT_FALSE(failure) << failure->toStdString();
    }

    JsonFileUserDefaults settings() const
    {
        return JsonFileUserDefaults(QFileInfo(program.settingsFilePath()).path(), domain);
    }

    // Chooses Preferences... in the tray menu and waits until the settings window has the focus; its node.
    std::optional<AccessibleNode> openSettingsWindow()
    {
        const auto menu = m_trayMenu->open();
        if (!menu || !m_trayMenu->choose(*menu, QStringLiteral("Preferences...")))
            return std::nullopt;
        std::optional<AccessibleNode> window;
        waitUntil([&] {
            const auto application = reader.application(program.processId());
            if (application)
                window = reader.find(*application, [&](const AccessibleNode& node) {
                    return reader.name(node) == QStringLiteral("Lumaro Settings") && reader.isShowing(node);
                });
            return window.has_value() && activeWindowName() == QStringLiteral("Lumaro Settings");
        });
        return window;
    }

    // The first showing node of the window with that role and name.
    std::optional<AccessibleNode> showing(
        const AccessibleNode& window, const QString& role, const std::function<bool(const QString&)>& name)
    {
        return reader.find(window, [&](const AccessibleNode& node) {
            return reader.roleName(node) == role && reader.isShowing(node) && name(reader.name(node));
        });
    }

    // The tour's step counter as a screen reader reads it ("1 of 4").
    QString tourCounter(const AccessibleNode& window)
    {
        const auto counter = showing(window, QStringLiteral("label"),
            [](const QString& name) { return name.endsWith(QStringLiteral(" of 4")); });
        return counter ? reader.name(*counter) : QString();
    }

    static QString activeWindowName()
    {
        return runTool(
            QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")})
            .value_or(QString())
            .trimmed();
    }

    static void closeSettingsWindow()
    {
        runTool(QStringLiteral("wmctrl"), {QStringLiteral("-c"), QStringLiteral("Lumaro Settings")});
    }

    LumaroProcess program;
    AccessibleReader reader;

private:
    std::unique_ptr<TestTray> m_tray;
    std::unique_ptr<TrayMenu> m_trayMenu;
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
    EXPECT_EQ(settings().string(workflowKey), QStringLiteral("windows"));
}

TEST_F(LumaroSettingsWindowDesktopTest, AStartHereButtonSwitchesTheTabAndClosingAndReopeningKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    const auto configure = showing(*window, QStringLiteral("push button"),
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
    EXPECT_EQ(tourCounter(*window), QStringLiteral("1 of 4"));
    EXPECT_TRUE(waitUntil([&] { return tourCounter(*window) == QStringLiteral("2 of 4"); }, 10s));
}

TEST_F(LumaroSettingsWindowDesktopTest, StartedPausedTheTourStaysOnItsFirstStep)
{
    ASSERT_NO_FATAL_FAILURE(startProgram({QStringLiteral("--lumaro-ui-test-pause-tour")}));
    const auto window = openSettingsWindow();
    ASSERT_TRUE(window) << program.log().toStdString();
    const auto play = showing(*window, QStringLiteral("push button"),
        [](const QString& name) { return name == QStringLiteral("Play Tour"); });
    EXPECT_TRUE(play) << "the tour does not offer Play";
    // Longer than one autoplay interval: nothing may have advanced.
    EXPECT_FALSE(waitUntil([&] { return tourCounter(*window) != QStringLiteral("1 of 4"); }, 6s));
}
