/*
 * Drives a registrar that grabs a letter and the Down and Up arrows for a limited time and turns
 * their presses into cycling steps. The fake grabber records the grabs and delivers presses, a set
 * of key codes plays the state of the keyboard, and a manual scheduler moves the time. A press is
 * only queued when it arrives: advance(0ms) runs the queued turn, so a test has to call it before
 * it looks at the recorded presses.
 */
#include "Services/AppFinder/X11AppFinderCycleHotkeyRegistrar.h"

#include "fakes/FakeKeyGrabber.h"
#include "fakes/ManualScheduler.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <set>

using namespace lumaro;
using namespace lumaro::testing;
using namespace std::chrono_literals;

namespace {

// The grabs use the lower-case keysym without modifiers, although arm is given the upper-case
// letter.
const KeyChord letterA {XK_a, 0};
const KeyChord letterB {XK_b, 0};
const KeyChord down {XK_Down, 0};
const KeyChord up {XK_Up, 0};

// Virtual key codes of the ANSI layout.
constexpr std::uint32_t keyCodeA = 0;

struct Press {
    QChar initial;
    AppFinderCycleDirection direction;

    friend bool operator==(const Press&, const Press&) = default;
};

class X11AppFinderCycleHotkeyRegistrarTest : public ::testing::Test {
protected:
    AppFinderCycleHotkeyRegistering::CommandHandler recorder()
    {
        return [this](QChar initial, AppFinderCycleDirection direction) {
            presses.push_back({initial, direction});
        };
    }

    std::vector<KeyChord> grabbed() const { return grabber->grabbed; }

    // The registrar owns the grabber, so this pointer is good only as long as the registrar lives.
    // Members are built in order: the grabber, the key state and the scheduler have to stand
    // before the registrar, which takes them in its initializer.
    FakeKeyGrabber* grabber = new FakeKeyGrabber;
    std::set<std::uint32_t> keyCodesDown;
    ManualScheduler scheduler;
    // A held key is polled every 10 ms, and its release has to settle for another 100 ms before
    // the key is grabbed.
    X11AppFinderCycleHotkeyRegistrar registrar {std::unique_ptr<KeyGrabbing>(grabber),
        [this](std::uint32_t keyCode) { return keyCodesDown.contains(keyCode); }, 10ms, 100ms, scheduler};
    std::vector<Press> presses;
};

}  // namespace

TEST_F(X11AppFinderCycleHotkeyRegistrarTest, ArmsTheLetterDownAndUpThatCycleUntilTheTimeout)
{
    registrar.arm(u'A', 2000ms, recorder());
    EXPECT_EQ(grabbed(), (std::vector {letterA, down, up}));

    grabber->press(letterA, 77);
    grabber->press(down);
    grabber->press(up);
    grabber->press(letterB);
    EXPECT_TRUE(presses.empty()) << "presses are handled on the next turn of the event loop";
    scheduler.advance(0ms);
    EXPECT_EQ(presses,
        (std::vector<Press> {{u'A', AppFinderCycleDirection::next}, {u'A', AppFinderCycleDirection::next},
            {u'A', AppFinderCycleDirection::previous}}));
    // The timestamp follows the latest press of a grabbed key and no longer shows the 77 of the
    // first.
    EXPECT_EQ(registrar.lastPressTimestamp(), 1u);

    // At 1999 ms the keys are still held; the step to exactly 2000 ms ends the grab.
    scheduler.advance(1999ms);
    EXPECT_EQ(grabbed().size(), 3u);
    scheduler.advance(1ms);
    EXPECT_TRUE(grabbed().empty()) << "the letter types normally again";
    grabber->press(letterA);
    scheduler.advance(0ms);
    EXPECT_EQ(presses.size(), 3u);
}

TEST_F(X11AppFinderCycleHotkeyRegistrarTest, ALetterHeldWhileArmingIsTakenOnlyAfterItsReleaseHasSettled)
{
    keyCodesDown = {keyCodeA};
    registrar.arm(u'A', 2000ms, recorder());
    EXPECT_EQ(grabbed(), (std::vector {down, up}));

    // The letter is still down at 500 ms. The poll at 510 ms sees the release and the settling
    // ends at 610 ms, when the letter joins the list behind the arrows.
    scheduler.advance(500ms);
    EXPECT_EQ(grabbed().size(), 2u);
    keyCodesDown.clear();
    scheduler.advance(10ms);  // the poll sees the release
    scheduler.advance(99ms);
    EXPECT_EQ(grabbed().size(), 2u);
    scheduler.advance(1ms);
    EXPECT_EQ(grabbed(), (std::vector {down, up, letterA}));
}

TEST_F(X11AppFinderCycleHotkeyRegistrarTest, ArmingTheSameLetterAgainKeepsTheKeysAndRestartsTheTimer)
{
    std::vector<Press> oldHandlerPresses;
    registrar.arm(u'A', 2000ms, [&](QChar initial, AppFinderCycleDirection direction) {
        oldHandlerPresses.push_back({initial, direction});
    });
    scheduler.advance(1500ms);
    registrar.arm(u'A', 2000ms, recorder());
    EXPECT_EQ(grabbed(), (std::vector {letterA, down, up})) << "no key is grabbed twice";

    // Arming again at 1500 ms moves the end from 2000 to 3500 ms. The press at 3000 ms goes to the
    // new handler and does not extend the time: the keys are still held at 3499 ms and free at
    // 3500 ms.
    scheduler.advance(1500ms);
    grabber->press(down);
    scheduler.advance(0ms);
    EXPECT_TRUE(oldHandlerPresses.empty());
    EXPECT_EQ(presses, (std::vector<Press> {{u'A', AppFinderCycleDirection::next}}));
    scheduler.advance(499ms);
    EXPECT_EQ(grabbed().size(), 3u);
    scheduler.advance(1ms);
    EXPECT_TRUE(grabbed().empty());
}

TEST_F(X11AppFinderCycleHotkeyRegistrarTest, ArmingAnotherLetterReleasesTheFirstLettersKeysFirst)
{
    registrar.arm(u'A', 2000ms, recorder());
    registrar.arm(u'B', 2000ms, recorder());
    // The arrows stand behind the new letter and only once each, so they too were let go and
    // grabbed again.
    EXPECT_EQ(grabbed(), (std::vector {letterB, down, up}));

    grabber->press(letterA);
    grabber->press(letterB);
    scheduler.advance(0ms);
    EXPECT_EQ(presses, (std::vector<Press> {{u'B', AppFinderCycleDirection::next}}));
}

TEST_F(X11AppFinderCycleHotkeyRegistrarTest, DisarmingWhileAKeyWaitsForItsReleaseNeverTakesIt)
{
    keyCodesDown = {keyCodeA};
    registrar.arm(u'A', 2000ms, recorder());
    scheduler.advance(50ms);
    // Disarming has to stop the polling as well, or the release further down would grab a letter
    // after the cycle has ended.
    registrar.disarm();
    keyCodesDown.clear();
    scheduler.advance(5000ms);
    EXPECT_TRUE(grabbed().empty());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(X11AppFinderCycleHotkeyRegistrarTest, APressQueuedJustBeforeTheDisarmIsIgnored)
{
    registrar.arm(u'A', 2000ms, recorder());
    grabber->press(up);
    // The press is queued but not yet handled, so the queued turn has to notice that the cycle has
    // ended in between.
    registrar.disarm();
    scheduler.advance(0ms);
    EXPECT_TRUE(presses.empty());
}

TEST_F(X11AppFinderCycleHotkeyRegistrarTest, AKeyAnotherProgramHoldsLeavesTheOthersArmedAndTheTimerRunning)
{
    grabber->refusals[down] = 10;  // BadAccess
    registrar.arm(u'A', 2000ms, recorder());
    EXPECT_EQ(grabbed(), (std::vector {letterA, up}));

    grabber->press(up);
    scheduler.advance(0ms);
    EXPECT_EQ(presses, (std::vector<Press> {{u'A', AppFinderCycleDirection::previous}}));
    scheduler.advance(2000ms);
    EXPECT_TRUE(grabbed().empty());
}

TEST_F(X11AppFinderCycleHotkeyRegistrarTest, WithoutAnXConnectionNothingIsArmedAndTheNextArmTriesAgain)
{
    // A failed connection leaves neither grabs nor a timer behind. The failure is not remembered
    // either: the second arm connects anew, which makes two calls.
    grabber->connectStatus = 1;
    registrar.arm(u'A', 2000ms, recorder());
    EXPECT_TRUE(grabbed().empty());
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    grabber->connectStatus = 0;
    registrar.arm(u'A', 2000ms, recorder());
    EXPECT_EQ(grabbed().size(), 3u);
    EXPECT_EQ(grabber->connectCalls, 2);
}
