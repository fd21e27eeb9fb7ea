/*
 * Moves, tiles, maximizes and minimizes a live application's window through the manager and checks
 * the outcome on the X server. SetUp() wires the manager to the session's screens, application
 * provider and window mover, while the focus return is a fake that records its requests. A command
 * goes through run(), which waits for the manager's callback to add a result; the same callback
 * feeds the status cards once a test has turned them on. Window frames are converted to desktop
 * coordinates before they are compared with screen frames, and states set by the window manager
 * are polled because they arrive later.
 */
#include "fakes/FakeActiveWindowFocusing.h"
#include "fakes/FakeUserDefaults.h"
#include "support/DesktopTest.h"
#include "support/TestApp.h"
#include "support/TestWindow.h"

#include "Models/FillScreenWindowGeometry.h"
#include "Models/HalfScreenWindowGeometry.h"
#include "Platform/DesktopCoordinates.h"
#include "Platform/Ewmh/EwmhWindowList.h"
#include "Platform/Ewmh/EwmhWindowSystemPool.h"
#include "Platform/Localizer.h"
#include "Platform/PrimaryScreenGeometry.h"
#include "Platform/X11/X11ApplicationWindows.h"
#include "Services/Displays/RandrScreenProvider.h"
#include "Services/Displays/ScreenManager.h"
#include "Services/Overlays/OverlayWindowController.h"
#include "Services/WindowControl/ActiveWindowMoveManager.h"
#include "Services/WindowControl/SystemAXWindowMover.h"
#include "Services/WindowControl/SystemActiveApplicationProvider.h"
#include "Settings/SettingsStore.h"
#include "Views/Overlays/QtOverlayWindowFactory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

#include <algorithm>

using namespace lumaro;
using namespace std::chrono_literals;
using lumaro::testing::FakeActiveWindowFocusing;
using lumaro::testing::FakeUserDefaults;
using Outcome = ActiveWindowMoveOutcome;

namespace {

// The name the test application gets from the desktop entry this test installs for it.
const QString applicationName = QStringLiteral("Window Mover Test App");
// ICCCM's IconicState, compared with the first word of WM_STATE.
constexpr uint32_t iconicState = 3;

}  // namespace

class ActiveWindowMoveManagerDesktopTest : public X11ConnectionDesktopTest {
protected:
    // The entry names every window of the tests' application, so it must not outlive the test.
    void TearDown() override { QFile::remove(desktopEntryPath()); }

    void SetUp() override
    {
        X11ConnectionDesktopTest::SetUp();
        // Returning from the base SetUp() does not end this one, so a skip or fatal failure there
        // must be caught before x11() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The entry is on disk before the provider and its catalog are created, so the catalog can
        // find the application's name whenever it reads.
        installDesktopEntry();
        m_screenProvider = std::make_unique<RandrScreenProvider>(x11());
        m_screens = std::make_unique<ScreenManager>(*m_screenProvider, m_store, 8);
        ASSERT_EQ(m_screens->managedDisplays().size(), 2u);
        m_applications = std::make_unique<SystemActiveApplicationProvider>(
            getpid(), X11Connection::open(), DesktopEntryCatalog::system());
        // The fake has its answer ready in advance, so a move's result does not depend on a real
        // focus return.
        m_focusing.immediateResult
            = ActiveWindowFocusResult {ActiveWindowFocusOutcome::focusedElement(), {}, true};
        m_manager = std::make_unique<ActiveWindowMoveManager>(
            *m_screens, *m_applications, m_mover, m_focusing, [] { return true; },
            [this](const ActiveWindowMoveResult& result, const std::optional<DisplayInfo>& display) {
                m_results.push_back(result);
                // m_overlays is looked up when a result arrives, so showStatusCards() can be
                // called after the manager was built, and tests that skip it run without cards.
                // The feedback setting is also read per result, so a change applies to the next
                // command.
                if (m_overlays)
                    m_overlays->showWindowMoveFeedback(
                        result, display, m_store.windowControlSettings().showsMoveFeedback);
            });
    }

    // The status cards go where the composition root sends them.
    void showStatusCards()
    {
        const PanelEnvironment environment {m_localizer, rootGeometryFromPrimaryScreen,
            [this] { return m_windows.isCompositing(); }, [] { return false; },
            [] { return ColorScheme::light; }};
        m_overlays = std::make_unique<OverlayWindowController>([this] { return m_screens->displays(); },
            [this] { return m_screens->managedDisplays(); }, [] { return AppearanceMode::light; },
            [] {
                // This fixed point lies left of x = 1920, where the second monitor begins. A card
                // on the second monitor is therefore placed by the move's target, not by this
                // point.
                return Point {960, 540};
            },
            std::make_unique<QtOverlayWindowFactory>(
                environment, [] { return std::make_unique<FrameAnimationClock>(); }),
            1500ms, m_scheduler);
    }

    // Starts the test application on the main display and waits until it is the active application.
    std::unique_ptr<TestApp> startApp(RootRect clientArea = {200, 150, 400, 300})
    {
        auto app = std::make_unique<TestApp>(QStringLiteral("Window mover"), clientArea);
        // Both steps are needed: a started application is not yet the active one, and the manager
        // acts on whatever the provider reports as active. Null covers either failure, so tests
        // assert on the pointer first.
        if (!app->start() || !waitUntil([&] {
                const auto active = m_applications->activeApplication();
                return active && active->processIdentifier == app->processIdentifier();
            }))
            return nullptr;
        return app;
    }

    // The command's result; none when it did not publish one in time.
    std::optional<ActiveWindowMoveResult> run(const std::function<void(ActiveWindowMoveManager&)>& command)
    {
        // The count is taken before the command runs, so a result published during the call is
        // noticed as well as one that comes later. Earlier results stay in the vector and cannot
        // be mistaken for the new one.
        const std::size_t before = m_results.size();
        command(*m_manager);
        if (!waitUntil([&] { return m_results.size() > before; }))
            return std::nullopt;
        return m_results.back();
    }

    // Numbers start at 1, as in the commands. The screen must exist, since the display is
    // dereferenced without a check.
    Rect visibleFrame(int number) const { return m_screens->display(number)->visibleFrame; }

    // The outer frame as the window list reads it; an empty one when the list has no frame for the window.
    Rect outerFrame(xcb_window_t window) const
    {
        // Takes a fresh list on each call, so polling with this method sees the window as it is
        // now.
        const auto windows = EwmhWindowList(x11()).frontToBack();
        if (!windows)
            return {};
        const auto found = std::find_if(windows->begin(), windows->end(),
            [window](const X11ClientWindow& client) { return client.window == window; });
        // A window can be in the list without a known outer frame, so both are checked before the
        // conversion.
        const auto frame = found != windows->end() && found->outerFrame
            ? desktopCoordinates.toDesktop(*found->outerFrame)
            : std::nullopt;
        return frame.value_or(Rect {});
    }

    void requestState(xcb_window_t window, xcb_atom_t first, xcb_atom_t second = XCB_ATOM_NONE)
    {
        // This asks the window manager through a client message; it does not set the property
        // itself. The change comes later or not at all, so callers wait for hasState(). The two
        // atoms let both maximize directions go in one request, and XCB_ATOM_NONE leaves the
        // second unused.
        xcb_ewmh_request_change_wm_state(x11().ewmh(), x11().screenNumber(), window, XCB_EWMH_WM_STATE_ADD,
            first, second, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
        xcb_flush(x11().connection());
    }

    bool hasState(xcb_window_t window, xcb_atom_t state) const
    {
        xcb_ewmh_get_atoms_reply_t atoms;
        // The atoms point into memory owned by the reply, so the search must finish before the
        // wipe. The wipe is needed only after a successful read. An unreadable property gives
        // false, the same as an absent state.
        if (!xcb_ewmh_get_wm_state_reply(
                x11().ewmh(), xcb_ewmh_get_wm_state(x11().ewmh(), window), &atoms, nullptr))
            return false;
        const bool found
            = std::find(atoms.atoms, atoms.atoms + atoms.atoms_len, state) != atoms.atoms + atoms.atoms_len;
        xcb_ewmh_get_atoms_reply_wipe(&atoms);
        return found;
    }

    // The ICCCM state: 1 normal, 3 iconic; 0 when unreadable.
    uint32_t icccmState(xcb_window_t window) const
    {
        const xcb_atom_t wmState = atom("WM_STATE");
        // The length 2 counts 32-bit units, enough for the state and the icon window that follows
        // it. The value length is in bytes, so anything under 4 does not hold a whole state word;
        // a missing property has length 0 and gives 0.
        const auto reply = xcbReply(xcb_get_property_reply(
            connection(), xcb_get_property(connection(), 0, window, wmState, wmState, 0, 2), nullptr));
        if (!reply || xcb_get_property_value_length(reply.get()) < 4)
            return 0;
        return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    }

    // Root rectangles of the status cards on screen.
    std::vector<QRect> shownStatusCards() const
    {
        std::vector<QRect> cards;
        // Cards are recognized by their window title, so other windows of this process are left
        // out.
        for (const TopLevelWindow& card : shownTopLevelWindows(QStringLiteral("Lumaro Window Control")))
            cards.push_back(card.geometry);
        return cards;
    }

    xcb_ewmh_connection_t* ewmh() const { return x11().ewmh(); }

    FakeUserDefaults m_defaults;
    SettingsStore m_store {m_defaults};
    std::unique_ptr<RandrScreenProvider> m_screenProvider;
    std::unique_ptr<ScreenManager> m_screens;
    std::unique_ptr<SystemActiveApplicationProvider> m_applications;
    // Connections kept between the operations, as the program keeps them.
    std::shared_ptr<EwmhWindowSystemPool> m_windowSystems = std::make_shared<EwmhWindowSystemPool>();
    // The factory holds its own shared pointer to the pool, so the pool lives as long as the
    // mover, even past the fixture.
    std::shared_ptr<SystemAXWindowMover> m_mover = std::make_shared<SystemAXWindowMover>(
        SystemAXWindowMover::Configuration {},
        [windowSystems = m_windowSystems](
            std::chrono::milliseconds timeout) { return windowSystems->open(timeout); },
        std::make_shared<SteadyClock>());
    FakeActiveWindowFocusing m_focusing;
    Localizer m_localizer {QLocale(QLocale::English)};
    X11ApplicationWindows m_windows;
    TimerScheduler m_scheduler;
    std::unique_ptr<OverlayWindowController> m_overlays;
    // Declared after the screens, the mover and the overlays, so it is destroyed before them.
    std::unique_ptr<ActiveWindowMoveManager> m_manager;
    std::vector<ActiveWindowMoveResult> m_results;

private:
    // Used both to write and to remove the entry, so the two cannot drift apart. It lies in the
    // user's own applications folder.
    static QString desktopEntryPath()
    {
        return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
            + QStringLiteral("/lumaro-window-mover-test.desktop");
    }

    static void installDesktopEntry()
    {
        // mkpath() creates missing parent folders and also succeeds when the folder is already
        // there.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(desktopEntryPath()).path()));
        QFile entry(desktopEntryPath());
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        // StartupWMClass ties the entry to the test application's windows; through it the feedback
        // text can show the name instead of the program's file name.
        entry.write("[Desktop Entry]\nType=Application\nName=" + applicationName.toUtf8()
            + "\nExec=lumaro-test-app\nStartupWMClass=lumaro-test-app\n");
    }
};

TEST_F(ActiveWindowMoveManagerDesktopTest, MovesTheActiveWindowIntoTheCentreOfScreen2)
{
    const auto app = startApp();
    ASSERT_TRUE(app);
    // Taken before the move, because the move must keep the window's size.
    const Rect start = outerFrame(app->window());

    const auto result = run([](auto& manager) { manager.moveActiveWindowToScreen(2); });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->feedbackMessage(),
        QStringLiteral("Moved ") + applicationName + QStringLiteral(" to Screen 2"));
    ASSERT_EQ(result->outcome.kind(), Outcome::Kind::moved);
    const Rect moved = outerFrame(app->window());
    const Point centre = visibleFrame(2).center();
    // One pixel of slack allows for whole-pixel positions. A 401-wide window centred in a
    // 1280-wide area would start at 439.5, so it ends up half a pixel to one side.
    EXPECT_NEAR(moved.center().x, centre.x, 1);
    EXPECT_NEAR(moved.center().y, centre.y, 1);
    EXPECT_EQ(moved.size(), start.size());
    ASSERT_EQ(m_focusing.requests.size(), 1u);
    // The focus request has to carry the frame after the move; the old one would point the focus
    // return at the first screen.
    EXPECT_EQ(m_focusing.requests[0].knownVisibleWindowFrame, moved);
}

TEST_F(ActiveWindowMoveManagerDesktopTest, TilesMaximizesAndMinimizesTheActiveWindow)
{
    const auto app = startApp();
    ASSERT_TRUE(app);
    const Rect visible = visibleFrame(1);
    // Each direction starts from the layout the previous one left, so tiling is also checked on a
    // window that is already tiled. The trace names the direction that failed.
    for (const ScreenDirection direction : allScreenDirections) {
        SCOPED_TRACE(rawValue(direction).toStdString());
        const auto result = run([direction](auto& manager) { manager.tileActiveWindow(direction); });
        ASSERT_TRUE(result);
        ASSERT_EQ(result->outcome.kind(), Outcome::Kind::moved);
        // The geometry's own accepts() decides the match instead of exact equality, so the test
        // applies the rule that belongs to the tile direction.
        EXPECT_TRUE(HalfScreenWindowGeometry::accepts(
            outerFrame(app->window()), HalfScreenWindowGeometry::tileFrame(direction, visible), direction));
    }

    const auto maximized = run([](auto& manager) { manager.maximizeActiveWindow(); });
    ASSERT_TRUE(maximized);
    ASSERT_EQ(maximized->outcome.kind(), Outcome::Kind::moved);
    EXPECT_TRUE(FillScreenWindowGeometry::accepts(outerFrame(app->window()), visible));

    const auto minimized = run([](auto& manager) { manager.minimizeActiveWindow(); });
    ASSERT_TRUE(minimized);
    EXPECT_EQ(minimized->outcome, Outcome::minimized());
    // The outcome alone only says what the manager reported. The window manager's two records, the
    // ICCCM state and the EWMH hidden state, show that the window really went away.
    EXPECT_TRUE(waitUntil([&] { return icccmState(app->window()) == iconicState; }));
    EXPECT_TRUE(hasState(app->window(), ewmh()->_NET_WM_STATE_HIDDEN));
}

TEST_F(ActiveWindowMoveManagerDesktopTest, AWindowMaximizedByTheWindowManagerCanStillBeTiled)
{
    const auto app = startApp();
    ASSERT_TRUE(app);
    requestState(app->window(), ewmh()->_NET_WM_STATE_MAXIMIZED_VERT, ewmh()->_NET_WM_STATE_MAXIMIZED_HORZ);
    // State and frame can change at different moments, so both are awaited. Tiling sooner could
    // start from a window that was not yet filled out.
    ASSERT_TRUE(waitUntil([&] {
        return hasState(app->window(), ewmh()->_NET_WM_STATE_MAXIMIZED_HORZ)
            && FillScreenWindowGeometry::accepts(outerFrame(app->window()), visibleFrame(1));
    }));

    const auto result = run([](auto& manager) { manager.tileActiveWindow(ScreenDirection::right); });
    ASSERT_TRUE(result);
    ASSERT_EQ(result->outcome.kind(), Outcome::Kind::moved);
    EXPECT_TRUE(HalfScreenWindowGeometry::accepts(outerFrame(app->window()),
        HalfScreenWindowGeometry::tileFrame(ScreenDirection::right, visibleFrame(1)),
        ScreenDirection::right));
    // A tiled frame is not enough: the maximized state must be gone too.
    EXPECT_FALSE(hasState(app->window(), ewmh()->_NET_WM_STATE_MAXIMIZED_HORZ));
}

TEST_F(ActiveWindowMoveManagerDesktopTest, AFullScreenWindowIsRefused)
{
    const auto app = startApp();
    ASSERT_TRUE(app);
    requestState(app->window(), ewmh()->_NET_WM_STATE_FULLSCREEN);
    // openbox sets the state before it has framed the window to fill its monitor.
    const Rect fullScreen = m_screens->display(1)->frame;
    // Equality with the full frame, not the visible one, marks the end of the switch to full
    // screen. The same frame is compared again after the command to show that the refused window
    // stayed put.
    ASSERT_TRUE(waitUntil([&] {
        return hasState(app->window(), ewmh()->_NET_WM_STATE_FULLSCREEN)
            && outerFrame(app->window()) == fullScreen;
    }));

    const auto result = run([](auto& manager) { manager.moveActiveWindowToScreen(2); });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->feedbackMessage(), QStringLiteral("Exit full screen before moving this window"));
    EXPECT_EQ(outerFrame(app->window()), fullScreen);
}

TEST_F(ActiveWindowMoveManagerDesktopTest, AWindowOfThisProgramIsNotMoved)
{
    // This window belongs to the test process, whose own process id SetUp() gave to the
    // application provider.
    TestWindow own("_NET_WM_WINDOW_TYPE_NORMAL", 200, 150, 400, 300);
    ASSERT_TRUE(own.show());
    xcb_ewmh_request_change_active_window(ewmh(), screenNumber(), own.id(), XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
        XCB_CURRENT_TIME, XCB_WINDOW_NONE);
    xcb_flush(x11().connection());
    // The window must really be active first. Otherwise the failure below could come from having
    // no active window at all.
    ASSERT_TRUE(waitUntil([&] {
        xcb_window_t active = XCB_WINDOW_NONE;
        return xcb_ewmh_get_active_window_reply(
                   ewmh(), xcb_ewmh_get_active_window(ewmh(), screenNumber()), &active, nullptr)
            && active == own.id();
    }));

    const auto result = run([](auto& manager) { manager.moveActiveWindowToScreen(2); });
    ASSERT_TRUE(result);
    // The program's own window counts as no application, so the command fails before there is
    // anything to move.
    EXPECT_EQ(result->outcome, Outcome::failed(ActiveWindowMoveFailure::noActiveApplication));
}

TEST_F(ActiveWindowMoveManagerDesktopTest, TheStatusCardShowsOnTheTargetMonitorOnlyWithMoveFeedbackOn)
{
    showStatusCards();
    const auto app = startApp();
    ASSERT_TRUE(app);

    const auto toScreen2 = run([](auto& manager) { manager.moveActiveWindowToScreen(2); });
    ASSERT_TRUE(toScreen2);
    ASSERT_EQ(toScreen2->outcome.kind(), Outcome::Kind::moved);
    // The card goes again by itself, so it is read while it shows.
    std::vector<QRect> cards;
    // The assignment inside the condition keeps the very list that ended the wait. Reading again
    // afterwards could find the card already gone.
    ASSERT_TRUE(waitUntil([&] { return !(cards = shownStatusCards()).empty(); }));
    EXPECT_EQ(cards, (std::vector {QRect(1920, 0, 1280, 1024)}));
    // The first card has to disappear before the next command, or the last check would mistake it
    // for a new one.
    ASSERT_TRUE(waitUntil([&] { return shownStatusCards().empty(); }));

    m_store.setWindowMoveFeedbackEnabled(false);
    const auto toScreen1 = run([](auto& manager) { manager.moveActiveWindowToScreen(1); });
    ASSERT_TRUE(toScreen1);
    ASSERT_EQ(toScreen1->outcome.kind(), Outcome::Kind::moved);
    // Absence can only be shown over time: the wait must run its full second without a card. The
    // move itself succeeded just before, so the setting is what keeps the card away.
    EXPECT_FALSE(waitUntil([&] { return !shownStatusCards().empty(); }, 1s));
}
