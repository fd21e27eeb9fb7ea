/*
 * Puts the app finder overlay on a live X11 desktop with two monitors and checks the windows that
 * result. Each test builds a controller with makeController, shows a list of candidates through it
 * and polls shownPanels until one panel per monitor is up. The test of the closing delay runs on a
 * real timer, while the others use the manual scheduler and close the panels themselves or leave
 * that to TearDown. The last test compares no pixels but saves pictures for people to look at.
 */
#include "fakes/ManualScheduler.h"
#include "support/DesktopTest.h"
#include "support/PanelDesktopTest.h"

#include "Platform/Localizer.h"
#include "Platform/PrimaryScreenGeometry.h"
#include "Platform/X11/X11ApplicationWindows.h"
#include "Platform/X11/XcbReply.h"
#include "Services/AppFinder/AppFinderOverlayWindowController.h"
#include "Views/AppFinder/SystemAppFinderOverlayWindowFactory.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <map>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

// The test desktop's monitors in desktop coordinates (y up from the primary's bottom edge).
const std::vector<Rect> testScreens {{0, 0, 1920, 1080}, {1920, 56, 1280, 1024}};

// The bundle identifier is built from the process number, so 101 gives org.example.app101.desktop.
// Candidates with different numbers stay distinct even under the same name, as with the two called
// Atlas further down.
AppCandidate candidate(int processIdentifier, const QString& name, const QString& icon = {})
{
    AppCandidate result;
    result.appName = name;
    result.bundleIdentifier = QStringLiteral("org.example.app%1.desktop").arg(processIdentifier);
    result.processIdentifier = processIdentifier;
    result.iconName = icon;
    return result;
}

// An icon file of the desktop's icon theme, named by path as some desktop entries do; a missing file
// shows the generic application icon.
QString legacyIcon(const char* name)
{
    return QStringLiteral("/usr/share/icons/Adwaita/48x48/legacy/%1.png").arg(QLatin1String(name));
}

}  // namespace

class AppFinderOverlayPanelDesktopTest : public PanelDesktopTest {
protected:
    void TearDown() override
    {
        // The controller was built with a scheduler, the localizer and a lambda that reads
        // m_windows, so it goes first, before the base class cleans up.
        m_controller.reset();
        PanelDesktopTest::TearDown();
    }

    // A second call replaces the localizer before the controller, so a caller that already has a
    // controller must reset it first. Otherwise the old controller would briefly outlive the
    // localizer it was built with.
    void makeController(
        Scheduler& scheduler, AppearanceMode appearance = AppearanceMode::light, const char* locale = "en_US")
    {
        m_localizer = std::make_unique<Localizer>(QLocale(QString::fromLatin1(locale)));
        // Compositing is passed as a question, not as a value, so the answer is the one at the
        // moment of asking. The system colour scheme is fixed to light, so a dark panel can only
        // come from the appearance argument.
        PanelEnvironment environment {*m_localizer, rootGeometryFromPrimaryScreen,
            [this] { return m_windows.isCompositing(); }, [] { return false; },
            [] { return ColorScheme::light; }};
        // The screens are the fixed list above, not read from the desktop, which lets the tests
        // write out the expected rectangles as numbers. The delay of 1500ms runs on whichever
        // scheduler the test passed in.
        m_controller = std::make_unique<AppFinderOverlayWindowController>([appearance] { return appearance; },
            [] { return testScreens; },
            std::make_unique<SystemAppFinderOverlayWindowFactory>(
                environment, [] { return std::make_unique<FrameAnimationClock>(); }),
            1500ms, scheduler);
    }

    // Looks the windows up afresh on each call, so it can serve as the condition of waitUntil.
    std::vector<TopLevelWindow> shownPanels() const
    {
        return shownTopLevelWindows(QStringLiteral("Lumaro App Finder"));
    }

    X11ApplicationWindows m_windows;
    // The localizer and both schedulers stand before m_controller because members are destroyed in
    // reverse order, and the controller must not outlive them.
    std::unique_ptr<Localizer> m_localizer;
    TimerScheduler m_timerScheduler;
    ManualScheduler m_manualScheduler;
    std::unique_ptr<AppFinderOverlayWindowController> m_controller;
    // Every name starts with A, the letter the tests pass to show().
    const std::vector<AppCandidate> m_candidates {candidate(101, QStringLiteral("Atlas")),
        candidate(102, QStringLiteral("Avenue")), candidate(103, QStringLiteral("Arcade Studio"))};
};

// The parameter tells whether a compositor runs, so the same expectations hold for both kinds of
// desktop.
class AppFinderOverlayCompositingTest : public AppFinderOverlayPanelDesktopTest,
                                        public ::testing::WithParamInterface<bool> { };

TEST_P(AppFinderOverlayCompositingTest, PanelsCoverBothMonitorsTakeNoFocusAndCloseAfterTheDelay)
{
    ASSERT_NO_FATAL_FAILURE(setCompositor(GetParam()));
    makeController(m_timerScheduler);
    // Read before the panels appear, so the comparison further down shows whether they took the
    // keyboard focus.
    const xcb_window_t focus = inputFocus();
    m_controller->show(u'A', m_candidates, m_candidates[0].id());

    // They go again by themselves, so they are read while they show.
    std::vector<TopLevelWindow> panels;
    // The assignment inside the condition keeps the very list that had two panels. Asking again
    // after the wait might find them already closing.
    ASSERT_TRUE(waitUntil([&] { return (panels = shownPanels()).size() == 2; }));
    std::vector<QRect> geometries;
    for (const TopLevelWindow& panel : panels)
        geometries.push_back(panel.geometry);
    // Nothing here fixes the order in which the windows are listed, so they are sorted from left
    // to right.
    std::ranges::sort(geometries, [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    // Root coordinates run down from the top, unlike testScreens. The second screen reaches from
    // 56 up to 56 + 1024 = 1080, level with the primary's top edge, so its root y is 1080 - 1080 =
    // 0.
    EXPECT_EQ(geometries, (std::vector {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)}));
    EXPECT_EQ(inputFocus(), focus);

    // 1.5 s on screen, then a 0.16 s fade.
    EXPECT_TRUE(waitUntil([&] { return shownPanels().empty(); }));
}

INSTANTIATE_TEST_SUITE_P(AppFinder, AppFinderOverlayCompositingTest, ::testing::Bool(),
    [](const auto& info) { return info.param ? "WithCompositor" : "WithoutCompositor"; });

TEST_F(AppFinderOverlayPanelDesktopTest, StepsOfOneCycleRedrawTheSameWindows)
{
    ASSERT_NO_FATAL_FAILURE(setCompositor(true));
    makeController(m_manualScheduler);
    m_controller->show(u'A', m_candidates, m_candidates[0].id());
    ASSERT_TRUE(waitUntil([&] { return shownPanels().size() == 2; }));
    std::vector<xcb_window_t> first;
    for (const TopLevelWindow& panel : shownPanels())
        first.push_back(panel.id);

    // The same letter with the next candidate selected makes this a step within the cycle, not a
    // new one.
    m_controller->show(u'A', m_candidates, m_candidates[1].id());
    // What the step did to this process's windows has reached the X server once a round trip on Qt's own
    // connection is back.
    awaitServer(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection());
    std::vector<xcb_window_t> second;
    for (const TopLevelWindow& panel : shownPanels())
        second.push_back(panel.id);
    // An X window keeps its id for life, so equal ids mean the panels were redrawn, not closed and
    // created again.
    EXPECT_EQ(second, first);

    // Nothing advances the manual scheduler here, so the panels are closed by a call instead of by
    // the delay.
    m_controller->dismiss(false);
    EXPECT_TRUE(waitUntil([&] { return shownPanels().empty(); }));
}

TEST_F(AppFinderOverlayPanelDesktopTest, TakesReviewScreenshots)
{
    // An unset variable counts as empty too, and the pictures then go below the test desktop's own
    // directory.
    const QString directory = qEnvironmentVariableIsEmpty("LUMARO_SCREENSHOT_DIR")
        ? qEnvironmentVariable("LUMARO_TEST_DESKTOP_DIR") + QStringLiteral("/screenshots")
        : qEnvironmentVariable("LUMARO_SCREENSHOT_DIR");
    ASSERT_TRUE(QDir().mkpath(directory));
    // Each shot once both panels are up and painting has stopped.
    const auto save = [&](const QString& name) {
        // A failed ASSERT leaves only this lambda, so each call of save is wrapped in
        // ASSERT_NO_FATAL_FAILURE to end the test as well.
        ASSERT_TRUE(waitUntil([&] { return shownPanels().size() == 2; }));
        // The cut-out spans x 750 to 1170 and y 390 to 690. Its middle is (960, 540), the centre
        // of the 1920 by 1080 primary screen.
        EXPECT_TRUE(settledScreenshot()
                        .copy(750, 390, 420, 300)
                        .save(directory + QLatin1Char('/') + name + QStringLiteral(".png")));
    };
    const std::vector<AppCandidate> english {
        candidate(101, QStringLiteral("Atlas"), legacyIcon("accessories-text-editor")),
        candidate(102, QStringLiteral("Avenue")), candidate(103, QStringLiteral("Arcade Studio")),
        candidate(104, QStringLiteral("Amber Terminal with a name far too long for one line"),
            legacyIcon("utilities-terminal"))};
    const std::vector<AppCandidate> chinese {candidate(201, QStringLiteral("爱剪辑")),
        candidate(202, QStringLiteral("安全中心"), legacyIcon("preferences-system")),
        candidate(203, QStringLiteral("Atlas"), legacyIcon("accessories-text-editor"))};

    ASSERT_NO_FATAL_FAILURE(setCompositor(true));
    struct Shot {
        const char* name;
        AppearanceMode appearance;
        const char* locale;
        const std::vector<AppCandidate>* candidates;
        // An index into the list that candidates points to, so it must stay below that list's
        // size.
        int selected;
    };
    const Shot shots[] = {
        {"appfinder-light", AppearanceMode::light, "en_US", &english, 1},
        {"appfinder-dark", AppearanceMode::dark, "en_US", &english, 1},
        {"appfinder-zh_CN-light", AppearanceMode::light, "zh_CN", &chinese, 0},
        {"appfinder-zh_CN-dark", AppearanceMode::dark, "zh_CN", &chinese, 0},
    };
    for (const Shot& shot : shots) {
        makeController(m_manualScheduler, shot.appearance, shot.locale);
        m_controller->show(u'A', *shot.candidates, (*shot.candidates)[std::size_t(shot.selected)].id());
        ASSERT_NO_FATAL_FAILURE(save(QString::fromLatin1(shot.name)));
        // The old panels must be gone before the next turn. save() only counts two panels, so
        // leftover ones would satisfy it and the picture could show the previous look.
        m_controller.reset();
        ASSERT_TRUE(waitUntil([&] { return shownPanels().empty(); }));
    }
    ASSERT_NO_FATAL_FAILURE(setCompositor(false));
    makeController(m_manualScheduler);
    m_controller->show(u'A', english, english[0].id());
    ASSERT_NO_FATAL_FAILURE(save(QStringLiteral("appfinder-without-compositor")));
}
