/*
 * Checks which overlay panels the controller puts up, on which display, and when they close or
 * fade, with fake windows and a hand-driven clock. The controller reads displays, appearance and
 * pointer from the fixture through lambdas, and what it shows, closes or fades ends up in the
 * fixture's record. A test sets those fields, makes a request, advances the scheduler if time
 * matters, and then reads the record. Points go in as desktop coordinates, while ring positions
 * come out relative to the panel's display with y flipped. The last test needs no controller and
 * checks the resolution text alone.
 */
#include "Services/Overlays/OverlayWindowController.h"

#include "fakes/FakeOverlayWindowFactory.h"
#include "fakes/ManualScheduler.h"

#include <gtest/gtest.h>

using namespace lumaro;
using namespace std::chrono_literals;
using Log = std::vector<std::string>;

namespace overlay_controller_test {

namespace {

// The visible frame is the whole frame, and the name follows from the id, as in "Output 1". An
// index of std::nullopt makes an unnumbered display, which gets no badge.
DisplayInfo display(std::uint32_t id, Rect frame, std::optional<int> index, double scale = 1)
{
    DisplayInfo info;
    info.displayID = id;
    info.systemName = QStringLiteral("Output %1").arg(id);
    info.frame = frame;
    info.visibleFrame = frame;
    info.scaleFactor = scale;
    info.assignedIndex = index;
    return info;
}

// Main display, a shorter one to its right with a custom name, and an unmanaged one to the left.
const DisplayInfo mainDisplay = display(1, {0, 0, 1920, 1080}, 1);
// Starts at y 56 and is 1024 high, so it ends at 1080 like the main one. A lambda sets the custom
// name so that the object can stay const.
const DisplayInfo rightDisplay = [] {
    DisplayInfo info = display(2, {1920, 56, 1280, 1024}, 2);
    info.customName = QStringLiteral("Side");
    return info;
}();
const DisplayInfo leftDisplay = display(3, {-1920, 300, 1920, 1080}, std::nullopt);

// The cursor point is the focus point from which the card's display and ring may be taken;
// std::nullopt is a successful move that reports none.
ActiveWindowMoveResult movedToScreen(std::optional<Point> cursorPoint)
{
    return {2, QStringLiteral("Editor"), ActiveWindowMovePlacement::screen(),
        ActiveWindowMoveOutcome::moved({ActiveWindowFocusOutcome::focusedElement(), cursorPoint, true})};
}

ActiveWindowMoveResult failedScreenMove()
{
    return {3, std::nullopt, ActiveWindowMovePlacement::screen(),
        ActiveWindowMoveOutcome::targetDisplayUnavailable()};
}

}  // namespace

// The controller is declared last and so destroyed first, while the scheduler that holds its
// pending dismissal still exists. Keep that order when adding members.
class OverlayWindowControllerTest : public ::testing::Test {
protected:
    // Built on first use and then kept, so an overlay from one request is still up at the next.
    // The lambdas read the fixture's fields when called, which lets a test move the pointer or
    // change the displays between requests. Panels fade 1500ms after they are shown.
    OverlayWindowController& controller()
    {
        if (!m_controller)
            m_controller = std::make_unique<OverlayWindowController>([this] { return displays; },
                [this] { return managedDisplays; }, [this] { return appearance; }, [this] { return pointer; },
                std::make_unique<FakeOverlayWindowFactory>(record), 1500ms, scheduler);
        return *m_controller;
    }

    // A wrong count is reported but does not end the method, so front() still needs at least one
    // presentation.
    const OverlayPresentation& onlyPresentation() const
    {
        EXPECT_EQ(record.presentations.size(), 1u);
        return record.presentations.front();
    }

    void destroyController() { m_controller.reset(); }

    std::vector<DisplayInfo> displays {leftDisplay, mainDisplay, rightDisplay};
    // Number 2 comes before number 1, so badges in number order cannot simply follow this list.
    std::vector<DisplayInfo> managedDisplays {rightDisplay, mainDisplay};
    AppearanceMode appearance = AppearanceMode::dark;
    Point pointer {500, 500};
    FakeOverlayWindowFactory::Record record;
    ManualScheduler scheduler;

private:
    std::unique_ptr<OverlayWindowController> m_controller;
};

TEST_F(OverlayWindowControllerTest, ANewRequestClosesThePreviousPanelsAtOnceAndRestartsTheDelay)
{
    controller().show();
    // A dismissal left over from show() would come due 500ms after the next request, well within
    // the 1499ms below, and would add to the log.
    scheduler.advance(1000ms);
    controller().findCursor(Point {100, 100});
    EXPECT_EQ(record.log, (Log {"show 1", "show 2", "close 1", "close 2", "show 3"}));

    // Only the second request's delay counts.
    scheduler.advance(1499ms);
    EXPECT_EQ(record.log.size(), 5u);
    scheduler.advance(1ms);
    EXPECT_EQ(record.log.back(), "fade 3");
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    // A faded panel belongs to no request any more: the next one leaves it alone.
    controller().findCursor(Point {100, 100});
    EXPECT_EQ(record.log, (Log {"show 1", "show 2", "close 1", "close 2", "show 3", "fade 3", "show 4"}));
}

TEST_F(OverlayWindowControllerTest, RequestsThatShowNothingCloseTheCurrentOverlay)
{
    struct Case {
        const char* name;
        std::function<void()> request;
    };
    const Case cases[] = {
        {"no numbered display",
            [this] {
                managedDisplays = {leftDisplay};
                controller().show();
            }},
        {"point on no display",
            [this] {
                controller().findCursor(Point {0, 5000});
            }},
        {"no display for the card",
            [this] {
                pointer = {0, 5000};
                controller().showWindowMoveFeedback(failedScreenMove(), std::nullopt, true);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The controller lives on from case to case, so the record and the changed fields are put
        // back first. The ring at {10, 10} is then the overlay to close, and made is 1.
        record = {};
        managedDisplays = {rightDisplay, mainDisplay};
        pointer = {500, 500};
        controller().findCursor(Point {10, 10});
        const std::size_t made = record.presentations.size();

        // Nothing new may appear, yet the ring must close at once instead of fading, and its timer
        // must go with it.
        c.request();
        EXPECT_EQ(record.presentations.size(), made);
        EXPECT_EQ(record.log.back(), "close " + std::to_string(made));
        EXPECT_EQ(scheduler.pendingCount(), 0u);
    }
}

TEST_F(OverlayWindowControllerTest, FeedbackOffMaximizeAndMinimizeLeaveTheCurrentOverlayAlone)
{
    const ActiveWindowMoveResult maximized {1, std::nullopt, ActiveWindowMovePlacement::maximize(),
        ActiveWindowMoveOutcome::moved({ActiveWindowFocusOutcome::cursorUnchanged(), std::nullopt, false})};
    const ActiveWindowMoveResult minimized {
        1, std::nullopt, ActiveWindowMovePlacement::minimize(), ActiveWindowMoveOutcome::minimized()};
    controller().findCursor(Point {100, 100});
    scheduler.advance(1000ms);

    // Here the last argument, false, holds the card back. The next two have feedback on, so their
    // placement alone does it.
    controller().showWindowMoveFeedback(movedToScreen(Point {100, 100}), mainDisplay, false);
    controller().showWindowMoveFeedback(maximized, mainDisplay, true);
    controller().showWindowMoveFeedback(minimized, std::nullopt, true);
    EXPECT_EQ(record.log, (Log {"show 1"}));

    // The ring keeps its own schedule.
    scheduler.advance(500ms);
    EXPECT_EQ(record.log, (Log {"show 1", "fade 1"}));
}

TEST_F(OverlayWindowControllerTest, BadgesOnNumberedDisplaysInNumberOrderWithTheRingUnderThePointer)
{
    const DisplayInfo unnumbered = display(9, {3200, 0, 800, 600}, std::nullopt);
    managedDisplays = {rightDisplay, unnumbered, mainDisplay};
    struct Case {
        const char* name;
        Point pointer;
        std::optional<Point> mainRing;
        std::optional<Point> rightRing;
    };
    // At most one badge has a ring. On the main display y 500 becomes 1080 - 500 = 580; on the
    // right one {1920, 100} becomes 1920 - 1920 = 0 and 1080 - 100 = 980.
    const Case cases[] = {
        {"on the main display", {500, 500}, Point {500, 580}, std::nullopt},
        {"on the right display's left edge", {1920, 100}, std::nullopt, Point {0, 980}},
        {"on an unnumbered display", {3300, 100}, std::nullopt, std::nullopt},
        {"on an unmanaged display", {-100, 500}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = {};
        pointer = c.pointer;
        controller().show();
        // The badges stay the same and only the rings differ. The custom name "Side" wins over the
        // system name "Output 2". Comparing whole lists checks count and order too.
        const std::vector<OverlayPresentation> expected {
            {1, mainDisplay.frame, AppearanceMode::dark, c.mainRing,
                ScreenIdentityContent {1, QStringLiteral("Output 1"), QStringLiteral("1920 × 1080")}},
            {2, rightDisplay.frame, AppearanceMode::dark, c.rightRing,
                ScreenIdentityContent {2, QStringLiteral("Side"), QStringLiteral("1280 × 1024")}},
        };
        EXPECT_EQ(record.presentations, expected);
    }
}

TEST_F(OverlayWindowControllerTest, FindCursorShowsTheRingOnTheDisplayHoldingThePoint)
{
    struct Case {
        Point point;
        std::uint32_t displayID;
        Point position;
    };
    // The flip uses the display's own frame: the left one ends at y 300 + 1080 = 1380, so {-1000,
    // 900} becomes -1000 + 1920 = 920 and 1380 - 900 = 480.
    const Case cases[] = {
        // Any connected display counts, managed or not.
        {{-1000, 900}, 3, {920, 480}},
        // Minimum edges belong to a display, the right edge to its neighbour.
        {{0, 0}, 1, {0, 1080}},
        {{1920, 500}, 2, {0, 580}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayID);
        record = {};
        controller().findCursor(c.point);
        EXPECT_EQ(onlyPresentation().displayID, c.displayID);
        EXPECT_EQ(onlyPresentation().cursorPosition, c.position);
        EXPECT_EQ(onlyPresentation().content, OverlayPresentationContent {CursorLocatorContent {}});
    }

    record = {};
    pointer = {2000, 1079};
    controller().findCursor();
    EXPECT_EQ(onlyPresentation().displayID, 2u);
    EXPECT_EQ(onlyPresentation().cursorPosition, (Point {80, 1}));
}

TEST_F(OverlayWindowControllerTest, StatusCardDisplayAndRing)
{
    // On the right display, so a card that falls back on the pointer appears on display 2.
    pointer = {2000, 500};
    struct Case {
        const char* name;
        ActiveWindowMoveResult result;
        std::optional<DisplayInfo> display;
        std::uint32_t cardDisplayID;
        std::optional<Point> ring {};
        bool isSuccess = true;
    };
    // The given display is used first, then the focus point's, then the pointer's. A ring needs a
    // focus point on the card's own display: {2000, 500} gives none on the main display, and the
    // pointer's position alone gives none either. The minimized case has a screen placement
    // because a minimize placement shows no card.
    const Case cases[] = {
        {.name = "pointer landed on the target",
            .result = movedToScreen(Point {100, 80}),
            .display = mainDisplay,
            .cardDisplayID = 1,
            .ring = Point {100, 1000}},
        {.name = "pointer landed on another display",
            .result = movedToScreen(Point {2000, 500}),
            .display = mainDisplay,
            .cardDisplayID = 1},
        {.name = "no display given: the focus point's",
            .result = movedToScreen(Point {-1000, 900}),
            .display = std::nullopt,
            .cardDisplayID = 3,
            .ring = Point {920, 480}},
        {.name = "no focus point: the pointer's",
            .result = movedToScreen(std::nullopt),
            .display = std::nullopt,
            .cardDisplayID = 2},
        {.name = "failure on the given display",
            .result = failedScreenMove(),
            .display = rightDisplay,
            .cardDisplayID = 2,
            .isSuccess = false},
        {.name = "failure under the pointer",
            .result = failedScreenMove(),
            .display = std::nullopt,
            .cardDisplayID = 2,
            .isSuccess = false},
        {.name = "a tile that failed",
            .result = {1, std::nullopt, ActiveWindowMovePlacement::tile(ScreenDirection::left),
                ActiveWindowMoveOutcome::failed(ActiveWindowMoveFailure::noWindow)},
            .display = mainDisplay,
            .cardDisplayID = 1,
            .isSuccess = false},
        {.name = "minimized counts as success",
            .result
            = {1, std::nullopt, ActiveWindowMovePlacement::screen(), ActiveWindowMoveOutcome::minimized()},
            .display = mainDisplay,
            .cardDisplayID = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = {};
        controller().showWindowMoveFeedback(c.result, c.display, true);
        const OverlayPresentation& shown = onlyPresentation();
        EXPECT_EQ(shown.displayID, c.cardDisplayID);
        EXPECT_EQ(shown.appearance, AppearanceMode::dark);
        EXPECT_EQ(shown.cursorPosition, c.ring);
        EXPECT_EQ(shown.content,
            OverlayPresentationContent(WindowMoveStatusContent {c.result.feedbackMessage(), c.isSuccess}));
    }
}

TEST_F(OverlayWindowControllerTest, APendingDismissalEndsWithTheController)
{
    // Two panels go up, but one dismissal covers both.
    controller().show();
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    destroyController();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST(OverlayPresentationTest, ResolutionIsThePixelSizeRoundedHalfAwayFromZero)
{
    struct Case {
        double width, height, scale;
        const char* expected;
    };
    // Rounding comes after scaling: 1366.25 × 2 = 2732.5 goes up to 2733, where half to even would
    // give 2732, and 1366.2 × 2 = 2732.4 goes down. The 10000 row rules out a thousands separator.
    const Case cases[] = {
        {1366, 768, 1, "1366 × 768"},
        {1440, 900, 1.5, "2160 × 1350"},
        {1512, 982, 2, "3024 × 1964"},
        {1366.25, 768, 2, "2733 × 1536"},
        {1366.2, 768, 2, "2732 × 1536"},
        {10000, 2000, 1, "10000 × 2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(OverlayPresentation::resolution(display(1, {0, 0, c.width, c.height}, 1, c.scale)),
            QString::fromUtf8(c.expected));
    }
}

}  // namespace overlay_controller_test
