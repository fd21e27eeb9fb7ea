/*
 * Plays the quick tour on a hand-driven clock and checks when it moves and how it announces each
 * move. Two waits run side by side: 160 ms after a step appears, animationPhase() goes from false
 * (start pose) to true (end pose), and every 4 seconds autoplay goes on to the next step. A test
 * builds a playback with makePlayback(), calls appear() to start it, then moves time with
 * scheduler.advance(). The two spies record the signals, whose first argument tells whether a
 * phase change is animated or a step change is automatic.
 */
#include "Views/SettingsWindow/Tour/QuickTourPlayback.h"

#include "fakes/ManualScheduler.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

using Step = LumaroQuickTourStep;

class QuickTourPlaybackTest : public ::testing::Test {
protected:
    // The spies attach to the playback built here, so this has to run before anything reads phases
    // or steps, which are null until then. A second call would replace both spies and lose what
    // they recorded.
    std::unique_ptr<QuickTourPlayback> makePlayback(bool startsPaused = false, bool reducesMotion = false)
    {
        auto playback = std::make_unique<QuickTourPlayback>(scheduler, startsPaused, reducesMotion);
        phases = std::make_unique<QSignalSpy>(playback.get(), &QuickTourPlayback::animationPhaseChanged);
        steps = std::make_unique<QSignalSpy>(playback.get(), &QuickTourPlayback::stepChanged);
        return playback;
    }

    // The animated flags of the phase changes so far, and forgets them.
    std::vector<bool> takePhaseAnimations()
    {
        std::vector<bool> animated;
        for (const QList<QVariant>& change : *phases)
            animated.push_back(change.at(0).toBool());
        // Forgetting the changes lets the next check compare the exact list of what came after, so
        // an extra or missing change fails too.
        phases->clear();
        return animated;
    }

    // Belongs to the fixture and so outlives the playback, which each test holds in a local
    // variable and which is given this scheduler for its waits.
    ManualScheduler scheduler;
    std::unique_ptr<QSignalSpy> phases;
    std::unique_ptr<QSignalSpy> steps;
};

}  // namespace

TEST_F(QuickTourPlaybackTest, PlaysEachStepFromItsStartPoseAndAdvancesEveryFourSecondsWithWrap)
{
    auto playback = makePlayback();
    playback->appear();
    EXPECT_EQ(playback->step(), Step::jumpCursor);
    EXPECT_TRUE(playback->isPlaying());
    EXPECT_FALSE(playback->animationPhase());
    // appear() itself reports one phase change, without animation, to put the first step in its
    // start pose.
    EXPECT_EQ(takePhaseAnimations(), std::vector<bool> {false});

    scheduler.advance(159ms);
    EXPECT_FALSE(playback->animationPhase());
    scheduler.advance(1ms);
    EXPECT_TRUE(playback->animationPhase());
    EXPECT_EQ(takePhaseAnimations(), std::vector<bool> {true});

    // Each round begins 160 ms into the current step. Advancing 3839 ms reaches 3999 ms, where the
    // old step must still show, and 1 ms more reaches 4000 ms. The closing 160 ms put the next
    // round at the same offset. Five entries go past the wrap from finish to jumpCursor.
    const Step expected[] = {Step::findApp, Step::moveWindow, Step::finish, Step::jumpCursor, Step::findApp};
    for (Step step : expected) {
        scheduler.advance(4000ms - 160ms - 1ms);
        EXPECT_NE(playback->step(), step);
        scheduler.advance(1ms);
        EXPECT_EQ(playback->step(), step);
        EXPECT_EQ(steps->takeLast().at(0).toBool(), true) << "an automatic step";
        // The new step starts from its start pose and moves after the short pause.
        EXPECT_FALSE(playback->animationPhase());
        scheduler.advance(160ms);
        EXPECT_TRUE(playback->animationPhase());
    }
}

TEST_F(QuickTourPlaybackTest, SteppingByHandWrapsBothWaysAndLeavesAutoplayAsItIs)
{
    auto playback = makePlayback(true);
    playback->appear();
    playback->showPreviousStep();
    EXPECT_EQ(playback->step(), Step::finish);
    playback->showNextStep();
    EXPECT_EQ(playback->step(), Step::jumpCursor);
    EXPECT_FALSE(steps->takeLast().at(0).toBool()) << "a step by hand";
    EXPECT_FALSE(playback->isPlaying());

    // Each manual change still plays the step's animation once.
    takePhaseAnimations();
    playback->showNextStep();
    scheduler.advance(160ms);
    EXPECT_EQ(takePhaseAnimations(), (std::vector<bool> {false, true}));
    // Fifteen autoplay waits would fit in this minute, so a tour that had started playing would
    // have left findApp.
    scheduler.advance(60s);
    EXPECT_EQ(playback->step(), Step::findApp);
}

TEST_F(QuickTourPlaybackTest, AManualStepDoesNotRestartTheAutoplayWait)
{
    auto playback = makePlayback();
    playback->appear();
    scheduler.advance(3000ms);
    playback->showNextStep();
    // 3000 ms before the manual step and 1000 ms after it make up the one 4000 ms wait, so
    // autoplay goes on from findApp to moveWindow. A restarted wait would still have 3000 ms left.
    scheduler.advance(1000ms);
    EXPECT_EQ(playback->step(), Step::moveWindow);
}

TEST_F(QuickTourPlaybackTest, StartedPausedTheFirstStepStillAnimatesButNothingAdvances)
{
    auto playback = makePlayback(true);
    playback->appear();
    scheduler.advance(160ms);
    EXPECT_TRUE(playback->animationPhase());
    scheduler.advance(60s);
    EXPECT_EQ(playback->step(), Step::jumpCursor);
    // Once the first move has run, a paused tour leaves nothing scheduled.
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(QuickTourPlaybackTest, PausingCancelsThePendingWaitAndPlayStartsAFreshOne)
{
    auto playback = makePlayback();
    playback->appear();
    scheduler.advance(3900ms);
    playback->togglePlaying();
    EXPECT_FALSE(playback->isPlaying());
    scheduler.advance(60s);
    EXPECT_EQ(playback->step(), Step::jumpCursor);

    playback->togglePlaying();
    // The 3900 ms played before the pause do not count: 3999 ms after resuming, the first step
    // still shows.
    scheduler.advance(3999ms);
    EXPECT_EQ(playback->step(), Step::jumpCursor);
    scheduler.advance(1ms);
    EXPECT_EQ(playback->step(), Step::findApp);
}

TEST_F(QuickTourPlaybackTest, OnlyTheLastOfTwoQuickStepChangesAnimates)
{
    auto playback = makePlayback(true);
    playback->appear();
    scheduler.advance(160ms);
    takePhaseAnimations();
    playback->showNextStep();
    scheduler.advance(100ms);
    playback->showNextStep();
    // Now 200 ms after the first change and 100 ms after the second. The first move was due at 160
    // ms and must have been cancelled; the second is due at 260 ms.
    scheduler.advance(100ms);
    EXPECT_FALSE(playback->animationPhase()) << "the first step's move never started";
    scheduler.advance(60ms);
    EXPECT_TRUE(playback->animationPhase());
    EXPECT_EQ(takePhaseAnimations(), (std::vector<bool> {false, false, true}));
}

TEST_F(QuickTourPlaybackTest, WithReduceMotionEveryStepShowsItsEndPoseAndNothingAdvances)
{
    auto playback = makePlayback(false, true);
    playback->appear();
    EXPECT_FALSE(playback->isPlaying());
    EXPECT_TRUE(playback->animationPhase());
    // The end pose comes at once, in a single change without animation, instead of a start pose
    // followed by an animated move.
    EXPECT_EQ(takePhaseAnimations(), std::vector<bool> {false});

    playback->showNextStep();
    EXPECT_TRUE(playback->animationPhase());
    EXPECT_EQ(takePhaseAnimations(), std::vector<bool> {false});

    // Play shows the pause symbol, but the tour stays where it is.
    playback->togglePlaying();
    EXPECT_TRUE(playback->isPlaying());
    scheduler.advance(60s);
    EXPECT_EQ(playback->step(), Step::findApp);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(QuickTourPlaybackTest, ReduceMotionTurnedOnWhilePlayingStopsAtTheEndPoseAndOffAgainStaysPaused)
{
    auto playback = makePlayback();
    playback->appear();
    scheduler.advance(50ms);
    takePhaseAnimations();

    playback->setReducesMotion(true);
    EXPECT_FALSE(playback->isPlaying());
    EXPECT_TRUE(playback->animationPhase());
    // At 50 ms the animated move was still waiting. It is replaced by a jump to the end pose, so
    // one unanimated change is recorded and no second one follows.
    EXPECT_EQ(takePhaseAnimations(), std::vector<bool> {false});
    scheduler.advance(60s);
    EXPECT_EQ(playback->step(), Step::jumpCursor);

    playback->setReducesMotion(false);
    EXPECT_FALSE(playback->isPlaying());
    scheduler.advance(60s);
    EXPECT_EQ(playback->step(), Step::jumpCursor);
    EXPECT_TRUE(takePhaseAnimations().empty());
}

TEST_F(QuickTourPlaybackTest, LeavingThePageDropsEveryWaitAndComingBackStartsAgain)
{
    auto playback = makePlayback();
    playback->appear();
    scheduler.advance(100ms);
    playback->disappear();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    scheduler.advance(60s);
    EXPECT_EQ(playback->step(), Step::jumpCursor);
    EXPECT_FALSE(playback->animationPhase());

    playback->appear();
    scheduler.advance(160ms);
    EXPECT_TRUE(playback->animationPhase());
    // With the 160 ms above this makes a full 4000 ms since the return; the 100 ms spent before
    // leaving are not carried over.
    scheduler.advance(3840ms);
    EXPECT_EQ(playback->step(), Step::findApp);
}
