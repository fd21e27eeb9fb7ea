#include "Views/SettingsWindow/Tour/QuickTourPlayback.h"

#include "Services/Timing/Scheduler.h"

namespace lumaro {

QuickTourPlayback::QuickTourPlayback(
    Scheduler& scheduler, bool startsPaused, bool reducesMotion, QObject* parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_isPlaying(!startsPaused)
    , m_reducesMotion(reducesMotion)
{
}

QuickTourPlayback::~QuickTourPlayback() = default;

void QuickTourPlayback::appear()
{
    if (m_isShown)
        return;
    m_isShown = true;
    if (m_reducesMotion)
        setPlaying(false);
    runStepAnimation();
    runAutoplay();
}

void QuickTourPlayback::disappear()
{
    m_isShown = false;
    m_pendingPose.reset();
    m_pendingAdvance.reset();
}

void QuickTourPlayback::showNextStep()
{
    selectStep(allQuickTourSteps[std::size_t((rawValue(m_step) + 1) % int(allQuickTourSteps.size()))], false);
}

void QuickTourPlayback::showPreviousStep()
{
    const int count = int(allQuickTourSteps.size());
    selectStep(allQuickTourSteps[std::size_t((rawValue(m_step) - 1 + count) % count)], false);
}

void QuickTourPlayback::togglePlaying()
{
    setPlaying(!m_isPlaying);
}

void QuickTourPlayback::setReducesMotion(bool reducesMotion)
{
    if (reducesMotion == m_reducesMotion)
        return;
    m_reducesMotion = reducesMotion;
    // Turning it off again leaves the tour as it is, paused, until Play.
    if (!m_isShown || !reducesMotion)
        return;
    setPlaying(false);
    m_pendingPose.reset();
    setAnimationPhase(true, false);
}

void QuickTourPlayback::selectStep(LumaroQuickTourStep step, bool fromAutoplay)
{
    m_step = step;
    emit stepChanged(fromAutoplay);
    if (m_isShown)
        runStepAnimation();
}

void QuickTourPlayback::setPlaying(bool playing)
{
    if (playing == m_isPlaying)
        return;
    m_isPlaying = playing;
    emit playingChanged();
    if (m_isShown)
        runAutoplay();
}

void QuickTourPlayback::setAnimationPhase(bool phase, bool animated)
{
    m_animationPhase = phase;
    emit animationPhaseChanged(animated);
}

void QuickTourPlayback::runStepAnimation()
{
    // A newer step replaces the run of the one before, which then never moves.
    m_pendingPose.reset();
    setAnimationPhase(m_reducesMotion, false);
    if (m_reducesMotion)
        return;
    m_pendingPose = m_scheduler.schedule(poseDelay, [this] {
        m_pendingPose.reset();
        setAnimationPhase(true, true);
    });
}

void QuickTourPlayback::runAutoplay()
{
    m_pendingAdvance.reset();
    if (!m_isPlaying || m_reducesMotion)
        return;
    scheduleAutoplay();
}

void QuickTourPlayback::scheduleAutoplay()
{
    // The wait restarts only after an advance of its own; stepping by hand does not reset it.
    m_pendingAdvance = m_scheduler.schedule(autoplayInterval, [this] {
        m_pendingAdvance.reset();
        if (!m_isPlaying)
            return;
        const int next = (rawValue(m_step) + 1) % int(allQuickTourSteps.size());
        selectStep(allQuickTourSteps[std::size_t(next)], true);
        scheduleAutoplay();
    });
}

}  // namespace lumaro
