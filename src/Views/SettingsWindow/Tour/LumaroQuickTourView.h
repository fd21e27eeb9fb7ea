#pragma once

#include "Views/SettingsWindow/Tour/QuickTourPlayback.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;

namespace lumaro {

class AnimationClock;
class LumaroQuickTourScene;
class Scheduler;
class SceneLanguage;
class SettingsStore;
class StepDots;
class TourControlButton;

// The Quick Tour: the illustration of the current step, its title, explanation and example shortcut
// from the user's chords, and the playback controls with the step dots and counter. Its state lives
// only as long as the view; the chords are read anew whenever they change.
class LumaroQuickTourView final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds poseDuration {900};
    static constexpr std::chrono::milliseconds stepFadeDuration {220};
    static inline const QString pauseArgument = QStringLiteral("--lumaro-ui-test-pause-tour");

    struct Dependencies {
        const SettingsStore& settingsStore;
        const SceneLanguage& language;
        Scheduler& scheduler;
        std::unique_ptr<AnimationClock> clock;
        // The desktop's reduce-motion setting, read when the tour appears and on every change.
        std::function<bool()> reducesMotion;
        QStringList launchArguments;
    };

    explicit LumaroQuickTourView(Dependencies dependencies, QWidget* parent = nullptr);
    ~LumaroQuickTourView() override;

    const QuickTourPlayback& playback() const { return m_playback; }

public slots:
    void reduceMotionSettingChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The step's title and explanation beside its example shortcut.
    QWidget* makeCaptionRow();
    // The playback buttons, then the step dots and counter at the trailing end.
    QHBoxLayout* makeControlsRow();
    // The buttons drive the playback; the playback, the language and the chords redraw the view.
    void followPlayback();
    void showTexts();
    void showSymbols();
    void stepChanged(bool fromAutoplay);
    void animationPhaseChanged(bool animated);
    void frame();
    double currentProgress() const;

    const SettingsStore& m_settingsStore;
    const SceneLanguage& m_language;
    std::unique_ptr<AnimationClock> m_clock;
    std::function<bool()> m_reducesMotion;
    QuickTourPlayback m_playback;

    LumaroQuickTourScene* m_scene;
    QLabel* m_title;
    QLabel* m_detail;
    QLabel* m_shortcut;
    TourControlButton* m_previousButton;
    TourControlButton* m_playButton;
    TourControlButton* m_nextButton;
    StepDots* m_dots;
    QLabel* m_counter;

    // The pose's progress moves from phaseFrom to phaseTo from phaseStart on; the cross-fade of an
    // automatic step change runs from fadeStart on.
    double m_phaseFrom = 0;
    double m_phaseTo = 0;
    std::chrono::milliseconds m_phaseStart {0};
    std::chrono::milliseconds m_phaseDuration {0};
    std::chrono::milliseconds m_fadeStart {0};
    bool m_fading = false;
    LumaroQuickTourStep m_shownStep = LumaroQuickTourStep::jumpCursor;
    LumaroQuickTourStep m_fadingStep = LumaroQuickTourStep::jumpCursor;
    double m_fadingProgress = 0;
};

}  // namespace lumaro
