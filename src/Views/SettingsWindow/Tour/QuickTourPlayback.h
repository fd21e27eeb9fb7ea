#pragma once

#include "Views/SettingsWindow/Tour/LumaroQuickTourStep.h"

#include <QObject>

#include <chrono>
#include <memory>

namespace lumaro {

class ScheduledAction;
class Scheduler;

// The Quick Tour's state while it is on the page: the step shown, the pose of the step's animation and
// autoplay. Each step shows its start pose, waits a moment and then moves to its end pose; while playing,
// the tour advances every 4 seconds and wraps. With reduce motion every step shows its end pose at once
// and nothing advances by itself. All waits run on the given scheduler.
class QuickTourPlayback final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds poseDelay {160};
    static constexpr std::chrono::milliseconds autoplayInterval {4000};

    // startsPaused: the launch arguments asked for a paused tour.
    QuickTourPlayback(Scheduler& scheduler, bool startsPaused, bool reducesMotion, QObject* parent = nullptr);
    ~QuickTourPlayback() override;

    LumaroQuickTourStep step() const { return m_step; }
    // False: the step's start pose; true: its end pose.
    bool animationPhase() const { return m_animationPhase; }
    bool isPlaying() const { return m_isPlaying; }
    bool reducesMotion() const { return m_reducesMotion; }

    // The tour came onto the page: starts the step's animation and autoplay.
    void appear();
    // The tour left the page: every pending wait is dropped.
    void disappear();

    void showNextStep();
    void showPreviousStep();
    void togglePlaying();
    // The desktop's reduce-motion setting, which may change while the tour is shown.
    void setReducesMotion(bool reducesMotion);

signals:
    // fromAutoplay: the tour advanced by itself (the view cross-fades the step).
    void stepChanged(bool fromAutoplay);
    // animated: move to the new pose along the tour's curve; otherwise jump to it.
    void animationPhaseChanged(bool animated);
    void playingChanged();

private:
    void selectStep(LumaroQuickTourStep step, bool fromAutoplay);
    void setPlaying(bool playing);
    void setAnimationPhase(bool phase, bool animated);
    void runStepAnimation();
    void runAutoplay();
    void scheduleAutoplay();

    Scheduler& m_scheduler;
    LumaroQuickTourStep m_step = LumaroQuickTourStep::jumpCursor;
    bool m_animationPhase = false;
    bool m_isPlaying;
    bool m_reducesMotion;
    bool m_isShown = false;
    std::unique_ptr<ScheduledAction> m_pendingPose;
    std::unique_ptr<ScheduledAction> m_pendingAdvance;
};

}  // namespace lumaro
