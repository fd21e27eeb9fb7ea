#include "support/AccessibleReader.h"
#include "support/BusStopped.h"
#include "support/DesktopTest.h"
#include "support/InstalledApplication.h"
#include "support/LumaroProcess.h"
#include "support/TestApp.h"

#include "Services/Displays/RandrScreenProvider.h"
#include "Services/Displays/ScreenManager.h"
#include "Settings/SettingsStore.h"
#include "Settings/UserDefaults.h"

#include <QFileInfo>

using namespace lumaro;

namespace {

// Off both monitors' centres and off the windows on the second monitor.
const RootPoint awayFromTheWindows {200, 300};

}  // namespace

// Jumps through the real program to the second monitor, whose landing point is the focused control: the
// pointer lands on the focused field of the window there however many controls it holds, and also when
// that window had the focus before the program started, so the program never heard it announced.
class LumaroFocusLandingDesktopTest : public MonitorsDesktopTest {
protected:
    void SetUp() override
    {
        MonitorsDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // As on a user's desktop, so the program starts without opening its settings window.
        m_tray = std::make_unique<TestTray>(connection(), screenNumber());
        ASSERT_TRUE(m_tray->start());
        // Stored the way the program stores it, in the program's own settings file.
        JsonFileUserDefaults defaults(
            QFileInfo(program.settingsFilePath()).path(), QStringLiteral(LUMARO_APPLICATION_ID));
        SettingsStore settings(defaults);
        RandrScreenProvider provider(x11());
        ScreenManager screens(provider, settings, 8);
        ASSERT_EQ(screens.displays().size(), 2u);
        screens.setDefaultJumpPoint(screens.displays()[1].id(), JumpPoint::activeWindowFocus);
    }

    void TearDown() override { program.stop(); }

    void startProgram()
    {
        const auto failure = program.start();
        ASSERT_FALSE(failure) << failure->toStdString();
    }

    static void activate(const TestApp& app)
    {
        ASSERT_TRUE(xdotool(
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(app.window())}));
    }

    // Where the pointer went after a jump to the second monitor: once it has left the point the jump started
    // from. None when it did not move.
    static std::optional<RootPoint> landing()
    {
        std::optional<RootPoint> pointer;
        waitUntil([&] { return (pointer = pointerPosition()) && *pointer != awayFromTheWindows; });
        return pointer != awayFromTheWindows ? pointer : std::nullopt;
    }

    static void jumpToScreen2()
    {
        ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(awayFromTheWindows.x),
            QString::number(awayFromTheWindows.y)}));
        ASSERT_TRUE(waitUntil([] { return pointerPosition() == awayFromTheWindows; }));
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+super+2")}));
    }

    LumaroProcess program;

private:
    std::unique_ptr<TestTray> m_tray;
};

TEST_F(LumaroFocusLandingDesktopTest, TheJumpLandsOnTheFocusedFieldOfAWindowWithThousandsOfControls)
{
    TestApp home(QStringLiteral("Work on the first monitor"), {100, 150, 400, 300});
    TestApp large(QStringLiteral("Thousands of controls"), {2100, 150, 600, 700});
    large.setControls(3000);
    ASSERT_TRUE(home.start());
    // As a user's application, it has come up on the accessibility bus before the program starts.
    ASSERT_TRUE(large.start());
    ASSERT_NO_FATAL_FAILURE(startProgram());

    // The first control, and one far down the list, in a window the jump activates.
    for (const QByteArray& field : {QByteArray("line-edit"), QByteArray("control-2001")}) {
        SCOPED_TRACE(field.constData());
        ASSERT_TRUE(large.ask("focus " + field).startsWith("focus "));
        // A landing waits 0.9 s for the application; on a loaded machine a window of thousands of controls
        // may answer its activation later, and the pointer then stays on the window, as specified. It lands
        // on a later jump, while a search that never reaches the field (the fault this guards) fails every
        // one.
        bool landed = false;
        for (int jump = 0; jump < 3 && !landed; ++jump) {
            ASSERT_NO_FATAL_FAILURE(activate(home));
            // It answers once it has handled losing the activation, so the jump finds it idle.
            ASSERT_TRUE(large.ask("focus?").startsWith("focus "));
            ASSERT_NO_FATAL_FAILURE(jumpToScreen2());
            landed = large.pointerReachesFocused(field, stateTimeout / 4);
        }
        EXPECT_TRUE(landed) << program.log().toStdString();
    }
}

TEST_F(LumaroFocusLandingDesktopTest, AWindowFocusedBeforeTheProgramStartedIsLandedOnAllTheSame)
{
    TestApp app(QStringLiteral("Focused before the start"), {2100, 200, 500, 360});
    ASSERT_TRUE(app.start());
    ASSERT_NO_FATAL_FAILURE(activate(app));
    ASSERT_TRUE(waitUntil([&] { return app.ask("focus?").startsWith("focus line-edit "); }));
    ASSERT_NO_FATAL_FAILURE(startProgram());

    ASSERT_NO_FATAL_FAILURE(jumpToScreen2());

    EXPECT_TRUE(app.pointerReachesFocused("line-edit")) << program.log().toStdString();
}

// A real application whose focus is no text field: Qt Linguist opens with its context tree focused, and its
// text views are neither shown nor editable while no file is open, so the landing goes through the whole
// search for an editable input and the probes before it settles on the focused control, all within its
// deadline.
TEST_F(LumaroFocusLandingDesktopTest, TheJumpLandsOnTheFocusedTreeOfARealApplication)
{
    TestApp home(QStringLiteral("Work on the first monitor"), {100, 150, 400, 300});
    InstalledApplication linguist(InstalledApplication::qtTool(QStringLiteral("linguist")));
    ASSERT_TRUE(home.start());
    ASSERT_TRUE(linguist.start());
    ASSERT_TRUE(linguist.moveTo(2000, 100));
    ASSERT_TRUE(waitUntil([&] { return isRegisteredOnAccessibilityBus(linguist.processIdentifier()); }));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    AccessibleReader reader;
    ASSERT_TRUE(reader.isConnected());
    const auto focusedTree = [&]() -> std::optional<QRect> {
        const auto application = reader.application(linguist.processIdentifier());
        const auto tree = application
            ? reader.find(*application,
                [&](const AccessibleNode& node) {
                    return reader.roleName(node) == QStringLiteral("tree") && reader.isFocused(node);
                })
            : std::nullopt;
        return tree ? reader.extents(*tree) : std::nullopt;
    };

    // As for the window of thousands of controls, a loaded machine may make one landing miss its deadline.
    std::optional<RootPoint> pointer;
    std::optional<QRect> tree;
    for (int jump = 0; jump < 3 && !(pointer && tree && tree->contains(pointer->x, pointer->y)); ++jump) {
        ASSERT_NO_FATAL_FAILURE(activate(home));
        ASSERT_NO_FATAL_FAILURE(jumpToScreen2());
        pointer = landing();
        tree = focusedTree();
    }

    ASSERT_TRUE(pointer && tree) << program.log().toStdString();
    EXPECT_TRUE(tree->contains(pointer->x, pointer->y)) << program.log().toStdString();
}
