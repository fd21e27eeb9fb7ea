/*
 * Runs the focus return against a live test application and checks where the pointer, the keyboard
 * focus and the locator end up. A test starts the application, sends a request through the
 * coordinator, waits for the callback's result, and then compares it with what the application
 * itself answers and what the X server reports. The cases cover a focused text field, a focused
 * button, an application with no accessible tree, and a cursor jump that ends in a focus return.
 * Positions are compared as root pixels, after the same conversion the pointer goes through.
 */
#include "support/DesktopTest.h"
#include "support/SettingsKeys.h"
#include "support/TestApp.h"

#include "Platform/AtSpi/AccessibleFocusCache.h"
#include "Platform/AtSpi/AtSpiAccessibilityTree.h"
#include "Platform/AtSpi/AtSpiBusConnection.h"
#include "Platform/Ewmh/EwmhWindowSystem.h"
#include "Services/Accessibility/ActiveWindowFocusCoordinator.h"
#include "Services/Accessibility/SystemActiveWindowFocusPerformer.h"
#include "Services/Accessibility/SystemAppActivator.h"
#include "Services/Displays/CursorMover.h"
#include "Services/Displays/RandrScreenProvider.h"
#include "Services/Displays/ScreenManager.h"
#include "Services/Displays/SystemCursorController.h"
#include "Services/Displays/SystemWindowLocator.h"
#include "Settings/SettingsStore.h"
#include "Settings/UserDefaults.h"

#include <QTemporaryDir>

#include <unistd.h>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

// The pixel the pointer lands on for a desktop point.
std::optional<RootPoint> pixelOf(Point point)
{
    return desktopCoordinates.toRoot(point);
}

// Goes from root pixels to desktop coordinates and back, so the centre is rounded to a pixel just
// as a desktop point is. A missing rectangle or a failed conversion gives no value, which cannot
// equal a real pointer position.
std::optional<RootPoint> centreOf(const std::optional<RootRect>& rect)
{
    const auto frame = rect ? desktopCoordinates.toDesktop(*rect) : std::nullopt;
    return frame ? pixelOf(frame->center()) : std::nullopt;
}

}  // namespace

// The focus return as the program builds it: the real performer on worker threads, the window manager's
// activation and the real pointer.
class ActiveWindowFocusDesktopTest : public X11ConnectionDesktopTest {
protected:
    void SetUp() override
    {
        X11ConnectionDesktopTest::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that function, so it has
        // to be checked here before x11() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_cursorController = std::make_unique<SystemCursorController>(x11());
        // The window cache and the activator each get an X connection of their own, separate from
        // the one the test reads with.
        m_windows = std::make_unique<ClientWindowCache>(X11Connection::open());
        m_activator = std::make_unique<SystemAppActivator>(
            X11Connection::open(), *m_windows, [] { return XCB_CURRENT_TIME; });
        coordinator = std::make_unique<ActiveWindowFocusCoordinator>(
            m_performer, *m_activator, *m_cursorController, [] { return true; },
            [this](Point point) { locatorShownAt.push_back(point); });
    }

    // The coordinator is declared before the private members passed to it, so ordinary member
    // destruction would destroy those first. Resetting it here reverses that order.
    void TearDown() override { coordinator.reset(); }

    // The window's frame as the test's own connection reads it, with no deadline for a busy server.
    std::optional<Rect> frameOf(const TestApp& app) const
    {
        const QRect frame = rootOuterFrame(app.window());
        return frame.isNull()
            ? std::nullopt
            : desktopCoordinates.toDesktop(RootRect {frame.x(), frame.y(), frame.width(), frame.height()});
    }

    // The application's answer once its line edit has the focus: it handles the activation that gave its
    // window the keyboard on its own time, after the focus return's result.
    static QByteArray focusedLineEdit(TestApp& app)
    {
        // On a timeout this returns the last answer whatever it says, so callers check the prefix
        // before they use the rectangle.
        QByteArray focused;
        waitUntil([&] { return (focused = app.ask("focus?")).startsWith("focus line-edit "); });
        return focused;
    }

    // Runs a window move's focus return for the application and waits for its result.
    std::optional<ActiveWindowFocusResult> focus(const TestApp& app)
    {
        ActiveWindowFocusRequest request;
        request.trigger = ActiveWindowFocusTrigger::windowMove;
        request.processIdentifier = app.processIdentifier();
        request.knownVisibleWindowFrame = frameOf(app);
        std::optional<ActiveWindowFocusResult> result;
        // The callback may run after focus() has returned, so its value is kept in an optional
        // that also serves as the signal to stop waiting. No callback in time gives nullopt, which
        // the tests assert against.
        coordinator->focus(request, [&result](const ActiveWindowFocusResult& value) { result = value; });
        waitUntil([&] { return result.has_value(); });
        return result;
    }

    std::vector<Point> locatorShownAt;
    std::unique_ptr<ActiveWindowFocusCoordinator> coordinator;

private:
    std::unique_ptr<SystemCursorController> m_cursorController;
    std::unique_ptr<ClientWindowCache> m_windows;
    std::unique_ptr<SystemAppActivator> m_activator;
    // The bus connection and the focus cache are declared ahead of the performer because its
    // initializer copies both pointers.
    std::shared_ptr<AtSpiBusConnection> m_accessibilityBus = std::make_shared<AtSpiBusConnection>();
    std::shared_ptr<AccessibleFocusCache> m_accessibleFocus = std::make_shared<AccessibleFocusCache>();
    // The performer gets factories, not finished objects: each call makes a window system or a
    // tree with the timeout it is given, and the tree also takes the stop token. The second
    // factory owns shared pointers to the bus and the cache, so they live as long as the performer
    // does, even past the fixture.
    std::shared_ptr<SystemActiveWindowFocusPerformer> m_performer
        = std::make_shared<SystemActiveWindowFocusPerformer>(
            SystemActiveWindowFocusPerformer::Configuration {},
            [](std::chrono::milliseconds timeout) {
                return std::shared_ptr<WindowSystem>(EwmhWindowSystem::open(timeout));
            },
            [bus = m_accessibilityBus, focus = m_accessibleFocus](
                std::chrono::milliseconds timeout, std::stop_token stop) {
                return std::make_shared<AtSpiAccessibilityTree>(*bus, *focus, timeout, std::move(stop));
            },
            std::make_shared<SteadyClock>());
};

TEST_F(ActiveWindowFocusDesktopTest, ThePointerLandsOnTheFocusedTextFieldsCentre)
{
    TestApp app(QStringLiteral("Focus"), {300, 200, 500, 360});
    ASSERT_TRUE(app.start());

    const auto result = focus(app);

    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, ActiveWindowFocusOutcome::focusedElement());
    EXPECT_TRUE(result->cursorMoved);
    const QByteArray focused = focusedLineEdit(app);
    ASSERT_TRUE(focused.startsWith("focus line-edit ")) << focused.constData();
    EXPECT_EQ(pointerPosition(), centreOf(TestApp::answeredRect(focused)));
    // Comparing the whole vector also proves that the locator was shown exactly once, at the point
    // the result reports.
    EXPECT_EQ(locatorShownAt, std::vector {*result->cursorPoint});
}

TEST_F(ActiveWindowFocusDesktopTest, WithTheButtonFocusedTheFieldReceivesTheFocusAndTypedText)
{
    TestApp app(QStringLiteral("Focus"), {300, 200, 500, 360});
    ASSERT_TRUE(app.start());
    app.ask("focus button");
    // The application has to confirm that the button has the focus; otherwise its line edit might
    // still hold it and the test would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return app.ask("focus?").startsWith("focus button "); }));

    const auto result = focus(app);

    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, ActiveWindowFocusOutcome::focusedElement());
    const QByteArray focused = focusedLineEdit(app);
    ASSERT_TRUE(focused.startsWith("focus line-edit ")) << focused.constData();
    EXPECT_EQ(pointerPosition(), centreOf(TestApp::answeredRect(focused)));
    // Typing through the X server checks where keys really arrive, beyond what the application
    // says about its focus.
    ASSERT_TRUE(runTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("typed")}));
    EXPECT_TRUE(waitUntil([&] { return app.ask("text?") == "text typed"; }));
}

TEST_F(ActiveWindowFocusDesktopTest, AnApplicationWithoutAnAccessibleTreeGetsTheWindowCentre)
{
    TestApp app(QStringLiteral("Hidden from accessibility"), {300, 200, 500, 360});
    app.hideFromAccessibility();
    ASSERT_TRUE(app.start());
    AtSpiBusConnection bus;
    AccessibleFocusCache announcements;
    AtSpiAccessibilityTree tree(bus, announcements, messageTimeout, {});
    // Without a working bus connection the lookup below would find no application for the wrong
    // reason.
    ASSERT_TRUE(tree.isConnected());
    // An accessible application registers within a moment of starting; this one never does.
    EXPECT_FALSE(waitUntil([&] { return tree.application(app.processIdentifier()).has_value(); }, 2s));

    // Read before the focus return, so the expected centre does not depend on the result under
    // test.
    const auto frame = frameOf(app);
    const auto result = focus(app);

    ASSERT_TRUE(frame && result);
    EXPECT_EQ(*result,
        (ActiveWindowFocusResult {ActiveWindowFocusOutcome::windowCenterFallback(), frame->center(), true}));
    EXPECT_EQ(pointerPosition(), pixelOf(frame->center()));
}

TEST_F(ActiveWindowFocusDesktopTest, AJumpToADisplayThatLandsOnTheActiveWindowsFocusLandsInTheField)
{
    QTemporaryDir configDirectory;
    ASSERT_TRUE(configDirectory.isValid());
    RandrScreenProvider provider(x11());
    JsonFileUserDefaults defaults(configDirectory.path(), lumaro::testing::settingsDomain);
    SettingsStore settingsStore(defaults);
    ScreenManager screenManager(provider, settingsStore, 8);
    SystemCursorController cursorController(x11());
    SystemWindowLocator windowLocator(x11(), getpid());
    CursorMover cursorMover(
        screenManager, cursorController, windowLocator, coordinator.get(), [] { return true; }, [] {},
        [](Point) {}, [] {});
    ASSERT_EQ(screenManager.displays().size(), 2u);
    // Screen numbers start at 1 and the list at 0, so index 1 is the display that moveToScreen(2)
    // addresses.
    const DisplayInfo second = screenManager.displays()[1];
    screenManager.setDefaultJumpPoint(second.id(), JumpPoint::activeWindowFocus);
    // The second monitor starts at x = 1920, so a window from 2100 to 2600 lies on it and can be
    // the active window the jump point refers to.
    TestApp app(QStringLiteral("On the second monitor"), {2100, 200, 500, 360});
    ASSERT_TRUE(app.start());

    // The call itself only reports that a focus return has begun. The final Moved replaces it in
    // lastResult() later, hence the wait below.
    EXPECT_TRUE(std::holds_alternative<cursor_move::Focusing>(cursorMover.moveToScreen(2)));

    ASSERT_TRUE(
        waitUntil([&] { return std::holds_alternative<cursor_move::Moved>(*cursorMover.lastResult()); }));
    const auto moved = std::get<cursor_move::Moved>(*cursorMover.lastResult());
    EXPECT_EQ(moved.displayID, second.displayID);
    const QByteArray focused = focusedLineEdit(app);
    ASSERT_TRUE(focused.startsWith("focus line-edit ")) << focused.constData();
    // The reported point and the real pointer are checked separately, because a correct result
    // alone would not show that the pointer went there.
    EXPECT_EQ(pixelOf(moved.point), centreOf(TestApp::answeredRect(focused)));
    EXPECT_EQ(pointerPosition(), centreOf(TestApp::answeredRect(focused)));
}
