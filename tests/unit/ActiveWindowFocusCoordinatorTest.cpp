/*
 * Runs the focus coordinator against a fake performer, activator and cursor. A request passes the
 * permission check and the activation, either of which can end it inside focus(), then waits for
 * the performer's resolution, moves the pointer and shows the locator. Later results arrive
 * through the event loop, so the tests spin it until the completion has been released. One request
 * is current at a time: a new one, a cancellation or the coordinator's end drops it without
 * calling its completion.
 */
#include "Services/Accessibility/ActiveWindowFocusCoordinator.h"

#include "fakes/FakeActiveWindowFocusPerformer.h"
#include "fakes/FakeAppActivator.h"
#include "fakes/FakeCursorController.h"

#include <QCoreApplication>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <latch>
#include <memory>

using namespace lumaro;
using lumaro::testing::FakeActiveWindowFocusPerformer;
using lumaro::testing::FakeAppActivator;
using lumaro::testing::FakeCursorController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace lumaro {

// GoogleTest finds this through the argument's namespace, which is why it sits in lumaro and not
// beside the tests. It makes a failed comparison readable.
static void PrintTo(const ActiveWindowFocusResult& result, std::ostream* out)
{
    *out << "outcome " << int(result.outcome.kind());
    if (const auto point = result.cursorPoint)
        *out << " at (" << point->x << ", " << point->y << ")";
    *out << (result.cursorMoved ? " moved" : " not moved");
}

}  // namespace lumaro

namespace focus_coordinator_test {

using Outcome = ActiveWindowFocusOutcome;
using Failure = ActiveWindowFocusFailure;

namespace {

constexpr std::int32_t firstProcess = 11;
constexpr std::int32_t secondProcess = 12;
// Each process has a landing point of its own, so the pointer's position tells whose resolution
// took effect.
const Point firstField {300, 400};
const Point secondField {1200, 700};

// Requests differ only in the process, which is also the key under which the fake performer keeps
// its answers.
ActiveWindowFocusRequest requestFor(std::int32_t processIdentifier)
{
    ActiveWindowFocusRequest request;
    request.trigger = ActiveWindowFocusTrigger::windowMove;
    request.processIdentifier = processIdentifier;
    request.knownVisibleWindowFrame = Rect(100, 100, 800, 600);
    return request;
}

// A completion that records its results. Once the coordinator has let go of every copy, the request has
// ended: completed, or dropped for good.
struct Completion {
    ActiveWindowFocusing::Completion operator()() const
    {
        // Each closure takes its own share of the results, and that share is what isReleased()
        // counts.
        return [results = results](const ActiveWindowFocusResult& result) { results->push_back(result); };
    }
    // A count of 1 means that only this object still holds the results. It is also 1 before a
    // closure has been handed out, so ask only after the request has been made.
    bool isReleased() const { return results.use_count() == 1; }

    std::shared_ptr<std::vector<ActiveWindowFocusResult>> results
        = std::make_shared<std::vector<ActiveWindowFocusResult>>();
};

// The coordinator with fakes.
struct Coordinator {
    // Gives both processes a resolution that succeeds; a test replaces or holds the one it is
    // about.
    Coordinator()
    {
        performer->setResolution(firstProcess, {Outcome::focusedElement(), firstField});
        performer->setResolution(secondProcess, {Outcome::focusedElement(), secondField});
    }

    // Shared with the coordinator, so that a resolution still running can keep the performer alive
    // after either of them has let go.
    std::shared_ptr<FakeActiveWindowFocusPerformer> performer
        = std::make_shared<FakeActiveWindowFocusPerformer>();
    FakeAppActivator activator;
    FakeCursorController cursor;
    // Read through a callback at the time of a request, so a test can withdraw the permission
    // between two of them.
    bool isAuthorized = true;
    std::vector<Point> locatorShownAt;
    // Declared last because it refers to the members above: it is built after them and destroyed
    // before them.
    std::unique_ptr<ActiveWindowFocusCoordinator> coordinator
        = std::make_unique<ActiveWindowFocusCoordinator>(
            performer, activator, cursor, [this] { return isAuthorized; },
            [this](Point point) { locatorShownAt.push_back(point); });
};

}  // namespace

TEST(ActiveWindowFocusCoordinatorTest, ReportsEachWayARequestCanEnd)
{
    // The defaults describe a request that meets no obstacle, so a row names just what goes wrong
    // in it, its resolution and what is expected.
    const struct {
        const char* name;
        bool isAuthorized = true;
        bool activationAccepted = true;
        ActiveWindowFocusResolution resolution;
        bool warpSucceeds = true;
        ActiveWindowFocusResult expected;
        // True where focus() itself calls the completion before returning. These rows also end
        // before the performer is asked.
        bool reportedAtOnce = false;
        std::vector<std::int32_t> activations {firstProcess};
    } cases[] = {
        {.name = "permission missing",
            .isAuthorized = false,
            .resolution = {Outcome::focusedElement(), firstField},
            .expected = {Outcome::permissionRequired(), std::nullopt, false},
            .reportedAtOnce = true,
            .activations = {}},
        {.name = "activation refused",
            .activationAccepted = false,
            .resolution = {Outcome::focusedElement(), firstField},
            .expected = {Outcome::failed(Failure::activationFailed), std::nullopt, false},
            .reportedAtOnce = true},
        {.name = "nothing to land on",
            .resolution = {Outcome::cursorUnchanged(), std::nullopt},
            .expected = {Outcome::cursorUnchanged(), std::nullopt, false}},
        {.name = "the pointer refuses to move",
            .resolution = {Outcome::focusedElement(), firstField},
            .warpSucceeds = false,
            .expected = {Outcome::failed(Failure::cursorMoveFailed), firstField, false}},
        {.name = "landed on the focused control",
            .resolution = {Outcome::focusedElement(), firstField},
            .expected = {Outcome::focusedElement(), firstField, true}},
        {.name = "landed on a restored window's centre",
            .resolution
            = {Outcome::restoredToCursorDisplay(ActiveWindowFocusLanding::windowCenter), firstField},
            .expected
            = {Outcome::restoredToCursorDisplay(ActiveWindowFocusLanding::windowCenter), firstField, true}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        Coordinator test;
        test.isAuthorized = item.isAuthorized;
        test.activator.accepts = item.activationAccepted;
        test.performer->setResolution(firstProcess, item.resolution);
        test.cursor.warpSucceeds = item.warpSucceeds;
        Completion completion;

        test.coordinator->focus(requestFor(firstProcess), completion());

        // Checked before the event loop has run, which is what separates a report made at once
        // from a later one.
        EXPECT_EQ(completion.results->size(), item.reportedAtOnce ? 1u : 0u);
        // Waiting for the release, and not for the first result, leaves room for a second report
        // to arrive and fail the comparison below.
        ASSERT_TRUE(QTest::qWaitFor([&] { return completion.isReleased(); }));
        EXPECT_THAT(*completion.results, ElementsAre(item.expected));
        EXPECT_EQ(test.activator.activations, item.activations);
        EXPECT_EQ(test.performer->requests().size(), item.reportedAtOnce ? 0u : 1u);
        const auto point = item.resolution.cursorPoint;
        // The attempt counts even if the pointer refuses: with warpSucceeds false the warps still
        // hold firstField, while the locator is not shown.
        EXPECT_EQ(
            test.cursor.warps, point && !item.reportedAtOnce ? std::vector {*point} : std::vector<Point> {});
        EXPECT_EQ(
            test.locatorShownAt, item.expected.cursorMoved ? std::vector {*point} : std::vector<Point> {});
    }
}

TEST(ActiveWindowFocusCoordinatorTest, TheResolutionOfASupersededRequestNeverCompletesOrMovesThePointer)
{
    Coordinator test;
    // Held, so that the first resolution is still in flight when the second request arrives.
    test.performer->hold(firstProcess);
    Completion first;
    Completion second;

    test.coordinator->focus(requestFor(firstProcess), first());
    test.coordinator->focus(requestFor(secondProcess), second());

    // The superseded request has ended only when its completion is released, as it reports
    // nothing. Checking earlier could miss a late pointer move.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isReleased() && second.isReleased(); }));
    EXPECT_THAT(*first.results, IsEmpty());
    EXPECT_THAT(
        *second.results, ElementsAre(ActiveWindowFocusResult {Outcome::focusedElement(), secondField, true}));
    EXPECT_THAT(test.cursor.warps, ElementsAre(secondField));
    EXPECT_THAT(test.locatorShownAt, ElementsAre(secondField));
    // One flag for each resolution, true for the one told to stop. The two may end in either
    // order, so the order is left open.
    EXPECT_THAT(test.performer->stopped(), UnorderedElementsAre(true, false));
}

TEST(ActiveWindowFocusCoordinatorTest, CancellingStopsTheRunningRequestWithoutAReport)
{
    Coordinator test;
    test.performer->hold(firstProcess);
    Completion cancelled;

    test.coordinator->focus(requestFor(firstProcess), cancelled());
    test.coordinator->cancelCurrent();

    ASSERT_TRUE(QTest::qWaitFor([&] { return cancelled.isReleased(); }));
    EXPECT_THAT(*cancelled.results, IsEmpty());
    EXPECT_THAT(test.cursor.warps, IsEmpty());
    // The performer has to be told to stop; ignoring its answer would not be enough.
    EXPECT_THAT(test.performer->stopped(), ElementsAre(true));

    // With nothing in flight a cancellation changes nothing.
    test.coordinator->cancelCurrent();
    Completion next;
    test.coordinator->focus(requestFor(secondProcess), next());
    ASSERT_TRUE(QTest::qWaitFor([&] { return next.isReleased(); }));
    EXPECT_THAT(
        *next.results, ElementsAre(ActiveWindowFocusResult {Outcome::focusedElement(), secondField, true}));
}

TEST(ActiveWindowFocusCoordinatorTest, ARequestWithoutPermissionStillStopsTheOneInFlight)
{
    Coordinator test;
    test.performer->hold(firstProcess);
    Completion running;
    Completion refused;

    test.coordinator->focus(requestFor(firstProcess), running());
    // Withdrawn only after the first request has passed its own check, so that one is really
    // running.
    test.isAuthorized = false;
    test.coordinator->focus(requestFor(secondProcess), refused());

    // The refusal is reported inside focus(), so it can be checked without spinning the event
    // loop.
    EXPECT_THAT(*refused.results,
        ElementsAre(ActiveWindowFocusResult {Outcome::permissionRequired(), std::nullopt, false}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.isReleased(); }));
    EXPECT_THAT(*running.results, IsEmpty());
    EXPECT_THAT(test.cursor.warps, IsEmpty());
    // The second process is not activated, because the permission is checked before the
    // activation.
    EXPECT_THAT(test.activator.activations, ElementsAre(firstProcess));
}

TEST(ActiveWindowFocusCoordinatorTest, ACoordinatorThatGoesAwayEndsItsRequestWithoutEffect)
{
    Coordinator test;
    test.performer->hold(firstProcess);
    Completion abandoned;
    test.coordinator->focus(requestFor(firstProcess), abandoned());

    test.coordinator.reset();
    // Gives anything still queued a chance to run, so that a late effect would show in the checks
    // below.
    QCoreApplication::processEvents();

    EXPECT_TRUE(abandoned.isReleased());
    EXPECT_THAT(*abandoned.results, IsEmpty());
    EXPECT_THAT(test.cursor.warps, IsEmpty());
}

TEST(ActiveWindowFocusCoordinatorTest, AResolutionAbandonedOnAHungBusKeepsThePerformerUntilItEnds)
{
    Coordinator test;
    // Stands for the bus that does not answer: the resolution stays blocked until the latch is
    // counted down.
    const auto opened = std::make_shared<std::latch>(1);
    test.performer->hangUntil(opened);
    Completion abandoned;
    test.coordinator->focus(requestFor(firstProcess), abandoned());
    // The resolution must have begun, or the reset below would drop a waiting request and not
    // abandon a running one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !test.performer->requests().empty(); }));

    // The coordinator waits for the resolution up to its runner's bound and abandons it, as the program
    // does on a quit; the program's own handle on the performer goes right after.
    test.coordinator.reset();
    const std::weak_ptr<FakeActiveWindowFocusPerformer> performer = test.performer;
    test.performer.reset();
    // The coordinator and the test have both let go, so it is the blocked resolution that still
    // holds the performer.
    EXPECT_FALSE(performer.expired());

    opened->count_down();
    EXPECT_TRUE(QTest::qWaitFor([&] { return performer.expired() && abandoned.isReleased(); }));
    EXPECT_THAT(*abandoned.results, IsEmpty());
    EXPECT_THAT(test.cursor.warps, IsEmpty());
}

}  // namespace focus_coordinator_test
