/*
 * Checks cursor jumps between two real monitors by running the display and jump services against
 * the X server and then asking the server where the pointer is. The fixture builds one set of
 * services per test over a temporary settings directory, and callbacks record the rings, boundary
 * signals and results that a jump produces. Expected targets are in desktop coordinates, with y
 * going up from the primary's bottom edge, while pointer positions are in root pixels, with y
 * going down. The later tests switch a monitor off and on, and build a second set of services over
 * the same directory to stand for a restart.
 */
#include "support/DesktopTest.h"
#include "support/SettingsKeys.h"

#include "Platform/Randr/RandrScreenChangeWatcher.h"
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

namespace {

const Point mainCenter {960, 540};
// The second monitor is 1280 x 1024 at root (1920, 0), so its bottom edge is 1080 - 1024 = 56
// above the primary's. Its centre is 1920 + 640 = 2560 across and 56 + 512 = 568 up, which is root
// y 1080 - 568 = 512.
const Point secondCenter {2560, 568};

// The display and jump services as the program builds them, without a focus coordinator, with their
// settings in a directory that outlives them.
struct ScreenServices {
    ScreenServices(const X11Connection& x11, const QString& configDirectory)
        : provider(x11)
        , defaults(configDirectory, lumaro::testing::settingsDomain)
        , settingsStore(defaults)
        , screenManager(provider, settingsStore, 8)
        , cursorController(x11)
        , windowLocator(x11, getpid())
        , cursorMover(
              screenManager, cursorController, windowLocator, nullptr, [] { return false; }, [] {},
              [this](Point point) { ringsShownAt.push_back(point); }, [this] { ++boundariesShown; })
    {
        // This lambda and the two recording callbacks above capture this, so the struct has to
        // stay at the address where it was built.
        QObject::connect(&cursorMover, &CursorMover::lastResultChanged,
            [this](const CursorMoveResult& result) { published.push_back(result); });
    }

    // Declaration order is construction order: the later services take references to the earlier
    // ones, so the mover comes after everything it uses.
    RandrScreenProvider provider;
    JsonFileUserDefaults defaults;
    SettingsStore settingsStore;
    ScreenManager screenManager;
    SystemCursorController cursorController;
    SystemWindowLocator windowLocator;
    CursorMover cursorMover;
    std::vector<Point> ringsShownAt;
    int boundariesShown = 0;
    std::vector<CursorMoveResult> published;
};
}  // namespace

class ScreenJumpDesktopTest : public X11ConnectionDesktopTest {
protected:
    void SetUp() override
    {
        X11ConnectionDesktopTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked again here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_configDirectory.isValid());
        m_services = std::make_unique<ScreenServices>(x11(), configDirectory());
        // The accessors below index positions 0 and 1 without a check of their own.
        ASSERT_EQ(services().screenManager.displays().size(), 2u);
    }

    QString configDirectory() const { return m_configDirectory.path(); }
    ScreenServices& services() { return *m_services; }
    const DisplayInfo& mainDisplay() { return services().screenManager.displays()[0]; }
    const DisplayInfo& secondDisplay() { return services().screenManager.displays()[1]; }

private:
    QTemporaryDir m_configDirectory;
    // Declared after the directory, so the services are destroyed while it still exists.
    std::unique_ptr<ScreenServices> m_services;
};

TEST_F(ScreenJumpDesktopTest, JumpToScreenTwoPutsThePointerAtTheCentreOfTheSecondMonitor)
{
    const CursorMoveResult expected = cursor_move::Moved {secondDisplay().displayID, 2, secondCenter};

    EXPECT_EQ(services().cursorMover.moveToScreen(2), expected);

    // Comparing whole vectors also proves that one jump publishes one result and shows one ring.
    EXPECT_EQ(services().published, std::vector {expected});
    EXPECT_EQ(services().ringsShownAt, std::vector {secondCenter});
    // 1280 x 1024 at 1920,0 in root pixels.
    EXPECT_EQ(pointerPosition(), (RootPoint {2560, 512}));
}

TEST_F(ScreenJumpDesktopTest, DirectionalJumpsGoBetweenTheMonitorsAndStopAtTheEdges)
{
    // Starts the walk from a known monitor, wherever the pointer was before.
    ASSERT_TRUE(std::holds_alternative<cursor_move::Moved>(services().cursorMover.moveToScreen(1)));
    const uint32_t main = mainDisplay().displayID;
    const uint32_t second = secondDisplay().displayID;

    const struct {
        ScreenDirection direction;
        CursorMoveResult expected;
        RootPoint pointer;
        // A running total: a step that finds no monitor adds one and leaves the pointer in place,
        // and a successful jump adds none, giving 0, 1, 1, 2.
        int boundariesShown;
    } walk[] = {
        {ScreenDirection::right, cursor_move::Moved {second, 2, secondCenter}, {2560, 512}, 0},
        {ScreenDirection::right, cursor_move::NoDirectionalTarget {ScreenDirection::right}, {2560, 512}, 1},
        {ScreenDirection::left, cursor_move::Moved {main, 1, mainCenter}, {960, 540}, 1},
        {ScreenDirection::left, cursor_move::NoDirectionalTarget {ScreenDirection::left}, {960, 540}, 2},
    };
    for (const auto& step : walk) {
        SCOPED_TRACE(rawValue(step.direction).toStdString());
        EXPECT_EQ(services().cursorMover.moveToDirectionalScreen(step.direction), step.expected);
        EXPECT_EQ(pointerPosition(), step.pointer);
        EXPECT_EQ(services().boundariesShown, step.boundariesShown);
    }
}

TEST_F(ScreenJumpDesktopTest, DisplayTurnedOffDisappearsAndComesBackWithItsNumber)
{
    // Declared first so that it is destroyed last, also when an assertion ends the test early.
    MonitorLayoutRestorer restorer;
    RandrScreenChangeWatcher watcher(X11Connection::open());
    QObject::connect(&watcher, &RandrScreenChangeWatcher::screenParametersChanged, &services().screenManager,
        &ScreenManager::screenConfigurationChanged);
    const ScreenManager& manager = services().screenManager;
    // A copy, because the manager's own list changes while the monitor is off.
    const std::vector<DisplayInfo> before = manager.displays();

    ASSERT_TRUE(runTool(QStringLiteral("xrandr"),
        {QStringLiteral("--output"), QStringLiteral("DUMMY1"), QStringLiteral("--off")}));
    // The list changes only once the watcher's signal has reached the manager, which can be after
    // xrandr has exited.
    ASSERT_TRUE(waitUntil([&] { return manager.displays().size() == 1; }));
    EXPECT_EQ(manager.displays()[0], before[0]);
    EXPECT_EQ(services().cursorMover.moveToScreen(2), CursorMoveResult(cursor_move::ScreenUnavailable {2}));

    ASSERT_TRUE(runTool(QStringLiteral("xrandr"),
        {QStringLiteral("--output"), QStringLiteral("DUMMY1"), QStringLiteral("--mode"),
            QStringLiteral("lumaro-1280x1024"), QStringLiteral("--pos"), QStringLiteral("1920x0")}));
    ASSERT_TRUE(waitUntil([&] { return manager.displays().size() == 2; }));
    EXPECT_EQ(manager.displays(), before);
    EXPECT_EQ(services().cursorMover.moveToScreen(2),
        CursorMoveResult(cursor_move::Moved {before[1].displayID, 2, secondCenter}));
}

TEST_F(ScreenJumpDesktopTest, TheNextRunRecognisesTheMonitorsAndKeepsTheirNamesAndNumbers)
{
    const std::vector<DisplayInfo> firstRun = services().screenManager.displays();
    // Number 1 belonged to the first display, so giving it to the second leaves the first without
    // a number, as the last checks expect.
    services().screenManager.assignDisplay(firstRun[1].id(), 1);
    services().screenManager.renameDisplay(firstRun[0].id(), QStringLiteral("Left desk"));

    // A new process: its own connection, provider and settings store over the same settings directory.
    const auto x11 = X11Connection::open();
    ASSERT_TRUE(x11);
    // The first services are still alive here, so both changes must reach the directory without
    // waiting for their destruction.
    ScreenServices nextRun(*x11, configDirectory());
    const auto& displays = nextRun.screenManager.displays();
    ASSERT_EQ(displays.size(), 2u);
    EXPECT_EQ(displays[0].displayID, firstRun[0].displayID);
    EXPECT_EQ(displays[1].displayID, firstRun[1].displayID);
    EXPECT_EQ(displays[0].customName, QStringLiteral("Left desk"));
    EXPECT_EQ(displays[0].assignedIndex, std::nullopt);
    EXPECT_EQ(displays[1].assignedIndex, 1);
}
