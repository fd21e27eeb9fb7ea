#include "fakes/ManualAnimationClock.h"
#include "fakes/ManualScheduler.h"
#include "support/DesktopTest.h"
#include "support/PanelDesktopTest.h"

#include "Platform/Localizer.h"
#include "Platform/PrimaryScreenGeometry.h"
#include "Platform/X11/X11ApplicationWindows.h"
#include "Services/Overlays/OverlayWindowController.h"
#include "Views/Overlays/QtOverlayWindowFactory.h"

#include <QImage>
#include <QPointer>
#include <QTest>

#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <map>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

// The test desktop's monitors in desktop coordinates (y up from the primary's bottom edge).
DisplayInfo testDisplay(std::uint32_t id, Rect frame, int index, const char* name)
{
    DisplayInfo display;
    display.displayID = id;
    display.systemName = QString::fromLatin1(name);
    display.frame = frame;
    display.visibleFrame = frame;
    display.assignedIndex = index;
    return display;
}

const std::vector<DisplayInfo> testDisplays {
    testDisplay(1, {0, 0, 1920, 1080}, 1, "DUMMY0"),
    testDisplay(2, {1920, 56, 1280, 1024}, 2, "DUMMY1"),
};

}  // namespace

class OverlayPanelDesktopTest : public PanelDesktopTest {
protected:
    void TearDown() override
    {
        m_controller.reset();
        PanelDesktopTest::TearDown();
    }

    // Real frame clocks and a real 1.5 s dismissal, or time held still by the test.
    void makeController(bool manualTime, AppearanceMode appearance = AppearanceMode::light)
    {
        const PanelEnvironment environment {m_localizer, rootGeometryFromPrimaryScreen,
            [this] { return m_windows.isCompositing(); }, [] { return false; },
            [] { return ColorScheme::light; }};
        auto makeClock = [this, manualTime]() -> std::unique_ptr<AnimationClock> {
            if (!manualTime)
                return std::make_unique<FrameAnimationClock>();
            auto clock = std::make_unique<ManualAnimationClock>();
            m_clocks.push_back(clock.get());
            return clock;
        };
        Scheduler& scheduler = manualTime ? static_cast<Scheduler&>(m_manualScheduler) : m_timerScheduler;
        m_controller = std::make_unique<OverlayWindowController>([this] { return m_displays; },
            [this] { return m_displays; }, [appearance] { return appearance; }, [this] { return m_pointer; },
            std::make_unique<QtOverlayWindowFactory>(environment, makeClock), 1500ms, scheduler);
    }

    // Moves the held-still animations of the current panels to a moment after their start.
    void holdAnimationsAt(std::chrono::milliseconds moment)
    {
        for (ManualAnimationClock* clock : m_clocks)
            if (clock && clock->elapsed() < moment)
                clock->advance(moment - clock->elapsed());
    }

    // The program's windows among them.
    std::vector<TopLevelWindow> overlayWindows() const
    {
        std::vector<TopLevelWindow> windows;
        for (const TopLevelWindow& window : topLevelWindows())
            if (window.title.startsWith(QStringLiteral("Lumaro")))
                windows.push_back(window);
        return windows;
    }

    std::vector<TopLevelWindow> shownOverlayWindows() const
    {
        std::vector<TopLevelWindow> shown;
        for (const TopLevelWindow& window : overlayWindows())
            if (window.viewable)
                shown.push_back(window);
        return shown;
    }

    std::vector<DisplayInfo> m_displays = testDisplays;
    Point m_pointer {300, 780};  // root (300, 300) on the primary monitor
    Localizer m_localizer {QLocale(QLocale::English)};
    X11ApplicationWindows m_windows;
    TimerScheduler m_timerScheduler;
    ManualScheduler m_manualScheduler;
    // Panels of earlier requests are gone with their clocks.
    std::vector<QPointer<ManualAnimationClock>> m_clocks;
    std::unique_ptr<OverlayWindowController> m_controller;
};

class OverlayPanelCompositingTest : public OverlayPanelDesktopTest,
                                    public ::testing::WithParamInterface<bool> { };

TEST_P(OverlayPanelCompositingTest, BadgesCoverBothMonitorsAndGoAwayByThemselves)
{
    setCompositor(GetParam());
    makeController(false);
    m_controller->show();

    // They go again by themselves, so they are read while they show.
    std::vector<TopLevelWindow> shown;
    ASSERT_TRUE(waitUntil([&] { return (shown = shownOverlayWindows()).size() == 2; }));
    std::map<QString, QRect> geometries;
    for (const TopLevelWindow& window : shown) {
        EXPECT_TRUE(window.overrideRedirect) << window.title.toStdString();
        geometries[window.title] = window.geometry;
    }
    const std::map<QString, QRect> expected {
        {QStringLiteral("Lumaro Screen 1 Overlay"), QRect(0, 0, 1920, 1080)},
        {QStringLiteral("Lumaro Screen 2 Overlay"), QRect(1920, 0, 1280, 1024)},
    };
    EXPECT_EQ(geometries, expected);

    // 1.5 s on screen, then a 0.18 s fade.
    EXPECT_TRUE(waitUntil([&] { return shownOverlayWindows().empty(); }));
}

TEST_P(OverlayPanelCompositingTest, ABadgeTakesNeitherTheFocusNorAClick)
{
    setCompositor(GetParam());
    makeController(true);
    const xcb_window_t focus = inputFocus();
    m_controller->show();
    holdAnimationsAt(1000ms);
    ASSERT_TRUE(waitUntil([&] { return shownOverlayWindows().size() == 2; }));
    EXPECT_EQ(inputFocus(), focus);

    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("960"), QStringLiteral("540"),
        QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(waitUntil([&] { return !backdrop().presses.empty(); }));
    EXPECT_EQ(backdrop().presses.front(), QPoint(960, 540));
}

TEST_P(OverlayPanelCompositingTest, TheDesktopShowsAroundTheCards)
{
    setCompositor(GetParam());
    makeController(true);
    const QImage before = settledScreenshot();
    m_controller->show();
    holdAnimationsAt(1000ms);
    ASSERT_TRUE(waitUntil([&] { return shownOverlayWindows().size() == 2; }));
    // At the card centres the desktop is covered, once the cards are painted.
    const QPoint centres[] = {{960, 540}, {2560, 512}};
    QImage after;
    ASSERT_TRUE(waitUntil([&] {
        after = settledScreenshot();
        return after.size() == before.size() && std::ranges::all_of(centres, [&](const QPoint& centre) {
            return after.pixel(centre) != before.pixel(centre);
        });
    }));

    // Far from both cards and the ring, the desktop is untouched.
    const QPoint outside[]
        = {{10, 10}, {1900, 10}, {10, 1070}, {1900, 1070}, {960, 100}, {960, 1000}, {1500, 540}, {1940, 10},
            {3190, 10}, {1940, 1014}, {3190, 1014}, {2560, 100}, {2560, 950}, {3000, 512}};
    for (const QPoint& point : outside) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(point.x()).arg(point.y()).toStdString());
        EXPECT_EQ(after.pixel(point), before.pixel(point));
    }
}

TEST_P(OverlayPanelCompositingTest, EachRequestShowsItsOwnPanelsWhereTheDisplaysAreNow)
{
    setCompositor(GetParam());
    makeController(true);
    const auto shown = [&] {
        std::map<QString, QRect> geometries;
        for (const TopLevelWindow& window : shownOverlayWindows())
            geometries[window.title] = window.geometry;
        return geometries;
    };
    // A request's panels come up, and the earlier request's go, one window at a time: the whole set is
    // awaited, not only how many show.
    const auto expectShown = [&](const std::map<QString, QRect>& expected) {
        std::map<QString, QRect> panels;
        waitUntil([&] { return (panels = shown()) == expected; });
        EXPECT_EQ(panels, expected);
    };
    const QString badge1 = QStringLiteral("Lumaro Screen 1 Overlay");
    const QString badge2 = QStringLiteral("Lumaro Screen 2 Overlay");
    const QString ring = QStringLiteral("Lumaro Find Cursor");

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        m_controller->show();
        expectShown({{badge1, {0, 0, 1920, 1080}}, {badge2, {1920, 0, 1280, 1024}}});
        m_controller->findCursor(Point {2500, 500});
        expectShown({{ring, {1920, 0, 1280, 1024}}});
    }
    // Panels kept between requests are no more than one per display.
    EXPECT_LE(overlayWindows().size(), 2u);

    // The second monitor's display now starts lower and is shorter: its badge follows it.
    m_displays[1].frame = {1920, 56, 1280, 900};
    m_controller->show();
    expectShown({{badge1, {0, 0, 1920, 1080}}, {badge2, {1920, 124, 1280, 900}}});
    m_controller->findCursor(Point {300, 780});
    expectShown({{ring, {0, 0, 1920, 1080}}});
    EXPECT_LE(overlayWindows().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Compositor, OverlayPanelCompositingTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) {
        return info.param ? "WithCompositor" : "WithoutCompositor";
    });
