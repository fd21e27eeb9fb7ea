/*
 * Checks what a cache of each application's focused element reports after sequences of gains,
 * losses, departures and reader findings, and when waiting for a change ends. Steps are stored as
 * functions taking the cache, so a table row can replay a sequence on a cache of its own.
 * Following has to be on before an announcement counts. A mark read before an event is what later
 * tells a reader or a waiter that something has changed since, even when the focused element looks
 * the same.
 */
#include "Platform/AtSpi/AccessibleFocusCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

using namespace lumaro;

namespace {

using namespace std::chrono_literals;

// Far enough that only a change, never the time, ends a wait that should see one.
constexpr auto changeTimeout = 10s;

const QString editor = QStringLiteral(":1.7");
const QString viewer = QStringLiteral(":1.9");
// The field and the button share the editor's bus name and the list has the viewer's, so a case
// can tell a move within one application from news of another.
const AccessibleElement field {editor, QStringLiteral("/org/a11y/atspi/accessible/11")};
const AccessibleElement button {editor, QStringLiteral("/org/a11y/atspi/accessible/12")};
const AccessibleElement list {viewer, QStringLiteral("/org/a11y/atspi/accessible/31")};

using Step = std::function<void(AccessibleFocusCache&)>;

// The element is copied into the step, which therefore stays valid after the argument is gone.
Step gained(const AccessibleElement& element)
{
    return [element](AccessibleFocusCache& cache) { cache.focusGained(element); };
}

Step lost(const AccessibleElement& element)
{
    return [element](AccessibleFocusCache& cache) { cache.focusLost(element); };
}

// Packs two steps into one, because found() takes a single step as what happens during its search.
Step inTurn(const Step& first, const Step& second)
{
    return [first, second](AccessibleFocusCache& cache) {
        first(cache);
        second(cache);
    };
}

Step left(const QString& application)
{
    return [application](AccessibleFocusCache& cache) { cache.applicationLeft(application); };
}

// Found by a reader's search, during which `meanwhile` happened.
Step found(
    const AccessibleElement& element, const Step& meanwhile = [](AccessibleFocusCache&) {})
{
    return [element, meanwhile](AccessibleFocusCache& cache) {
        // The mark has to be read before `meanwhile` runs. In found(field, gained(button)) it
        // predates the button's gain, so the finding comes with an outdated mark and the button is
        // expected to stay.
        const auto mark = cache.known(element.busName).mark;
        meanwhile(cache);
        cache.focusFound(element, mark);
    };
}

// Names the element and not just its application, so news that the button is gone leaves a focused
// field in place.
Step foundGone(const AccessibleElement& element)
{
    return [element](AccessibleFocusCache& cache) { cache.forget(element); };
}

// A span of 0s gives a deadline already reached by the time a wait looks at it, so such a wait can
// only report a change recorded earlier.
std::chrono::steady_clock::time_point after(std::chrono::steady_clock::duration span)
{
    return std::chrono::steady_clock::now() + span;
}

class AccessibleFocusCacheTest : public ::testing::Test {
protected:
    void SetUp() override { cache.setFollowing(true); }

    AccessibleFocusCache cache;
};

}  // namespace

TEST_F(AccessibleFocusCacheTest, KeepsTheElementEachApplicationLastAnnouncedFocused)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Both applications are checked after each row, so a step that spills over from one to the
        // other shows up.
        std::optional<AccessibleElement> editorFocus;
        std::optional<AccessibleElement> viewerFocus;
    };
    // A loss clears the focus only when it names the element held: after gained(field),
    // gained(button), lost(field) the button stays. The last row ends with no focus, just as it
    // began, yet the finding is refused because the gain and the loss have moved the mark on.
    const Case cases[] = {
        {"nothing announced", {}, std::nullopt, std::nullopt},
        {"the focus moves within an application", {gained(field), lost(field), gained(button)}, button,
            std::nullopt},
        {"a loss that comes after the next gain", {gained(field), gained(button), lost(field)}, button,
            std::nullopt},
        {"the focused element loses the focus", {gained(field), lost(field)}, std::nullopt, std::nullopt},
        {"each application keeps its own", {gained(field), gained(list)}, field, list},
        {"an application leaves the bus", {gained(field), gained(list), left(editor)}, std::nullopt, list},
        {"a reader finds the focused element gone", {gained(field), foundGone(field)}, std::nullopt,
            std::nullopt},
        {"a reader finds another element gone", {gained(field), foundGone(button)}, field, std::nullopt},
        {"the application announces the same focus again", {gained(field), gained(field)}, field,
            std::nullopt},
        {"a reader finds the focus of an application it never heard of", {found(field)}, field, std::nullopt},
        {"a reader finds the focus moved unannounced", {gained(button), found(field)}, field, std::nullopt},
        {"an announcement made while a reader looks", {found(field, gained(button))}, button, std::nullopt},
        {"a loss announced while a reader looks", {gained(button), found(field, lost(button))}, std::nullopt,
            std::nullopt},
        {"a gain and its loss announced while a reader that knew nothing looks",
            {found(field, inTurn(gained(button), lost(button)))}, std::nullopt, std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh cache for each row, since focus kept from the row before would change the
        // result. It needs its own setFollowing(true), as the fixture switches on only its own
        // cache.
        AccessibleFocusCache announcements;
        announcements.setFollowing(true);
        for (const Step& step : test.steps)
            step(announcements);
        EXPECT_EQ(announcements.known(editor).focused, test.editorFocus);
        EXPECT_EQ(announcements.known(viewer).focused, test.viewerFocus);
    }
}

TEST_F(AccessibleFocusCacheTest, KeepsNothingWhileTheAnnouncementsAreNotFollowed)
{
    cache.focusGained(field);
    ASSERT_TRUE(cache.isFollowing());

    cache.setFollowing(false);
    cache.focusGained(button);
    // The mark is read at the moment of the finding, so it is current; the finding is dropped
    // because following is off, not because it is outdated.
    cache.focusFound(button, cache.known(editor).mark);
    EXPECT_FALSE(cache.isFollowing());
    EXPECT_EQ(cache.known(editor).focused, std::nullopt);

    // Followed again, announcements made meanwhile may have been missed: nothing from before counts.
    cache.setFollowing(true);
    EXPECT_EQ(cache.known(editor).focused, std::nullopt);
}

TEST_F(AccessibleFocusCacheTest, EveryChangeOfAnApplicationsFocusGivesItAGreaterMark)
{
    const auto unknown = cache.known(editor).mark;
    cache.focusGained(field);
    const auto first = cache.known(editor).mark;
    // The focused element stays the same here, but the mark must still rise, or a wait for the
    // next announcement would miss a repeated one.
    cache.focusGained(field);
    const auto again = cache.known(editor).mark;
    cache.focusGained(list);
    EXPECT_EQ(cache.known(editor).mark, again) << "another application's change";
    cache.focusLost(field);
    // No element is focused now, as before the first gain. The mark is what tells the two states
    // apart.
    const auto lost = cache.known(editor).mark;

    EXPECT_GT(first, unknown);
    EXPECT_GT(again, first);
    EXPECT_GT(lost, again) << "a lost focus reads as never known";
}

TEST_F(AccessibleFocusCacheTest, AWaitSeesAGainAndItsLossThatCameBeforeIt)
{
    const auto mark = cache.known(editor).mark;
    cache.focusGained(field);
    cache.focusLost(field);

    // Comparing elements would show no change, as there is none before and none after. With the
    // deadline already reached, the result rests on the mark alone.
    EXPECT_TRUE(cache.waitForChange(editor, mark, after(0s), {}));
}

TEST_F(AccessibleFocusCacheTest, AWaitEndsWithTheApplicationsNextAnnouncementFromAnotherThread)
{
    struct Case {
        const char* name;
        std::vector<Step> before;
        Step announcement;
    };
    const Case cases[] = {
        {"the focus is announced", {}, gained(field)},
        {"the focus is announced again", {gained(field)}, gained(field)},
        {"the focused element loses the focus", {gained(field)}, lost(field)},
        {"the application leaves", {gained(field)}, left(editor)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        AccessibleFocusCache announcements;
        announcements.setFollowing(true);
        for (const Step& step : test.before)
            step(announcements);
        // Taken before the thread starts. An announcement that gets in ahead of the wait is then
        // still newer than this mark, so the result does not depend on which thread runs first.
        const auto mark = announcements.known(editor).mark;

        // Declared after the cache it uses, so it is joined before that cache is destroyed at the
        // end of the round.
        std::jthread listener([&] { test.announcement(announcements); });

        EXPECT_TRUE(announcements.waitForChange(editor, mark, after(changeTimeout), {}));
    }
}

TEST_F(AccessibleFocusCacheTest, AWaitSeesOnlyItsOwnApplication)
{
    const auto mark = cache.known(editor).mark;
    // The list belongs to the viewer, so the editor's mark stays where it was.
    cache.focusGained(list);

    EXPECT_FALSE(cache.waitForChange(editor, mark, after(0s), {}));
}

TEST_F(AccessibleFocusCacheTest, AWaitEndsAtOnceWithoutAnnouncementsAndWhenItsWorkIsStopped)
{
    std::stop_source stop;
    // The stop may come before the wait or during it, and both must give false. The thread is
    // joined before the stop source it refers to is destroyed.
    std::jthread canceller([&] { stop.request_stop(); });
    EXPECT_FALSE(cache.waitForChange(editor, 0, after(changeTimeout), stop.get_token()));

    // Without following no announcement is kept, so there is nothing a wait could see.
    cache.setFollowing(false);
    EXPECT_FALSE(cache.waitForChange(editor, 0, after(changeTimeout), {}));
}
