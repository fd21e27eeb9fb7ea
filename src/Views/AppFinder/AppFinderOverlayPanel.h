#pragma once

#include "Models/AppFinderOverlayPresentation.h"
#include "Models/ColorScheme.h"
#include "Services/AppFinder/AppFinderOverlayWindowBuilding.h"
#include "Views/Overlays/OverlayPanelWindow.h"

#include <QRect>

#include <functional>
#include <memory>

namespace lumaro {

class AnimationClock;
class AppFinderOverlayView;
class Localizer;

// The App Finder's candidate card in an overlay panel window over one whole screen: click-through, never
// focused and never activating the program. It appears at once, is redrawn in place while a cycle runs
// and fades out over 0.16 s (at once when motion is reduced or no compositor runs).
class AppFinderOverlayPanel final : public AppFinderOverlayWindowPresenting,
                                    public std::enable_shared_from_this<AppFinderOverlayPanel> {
public:
    struct Look {
        // The scheme for the system appearance, read at each drawing.
        std::function<ColorScheme()> systemColorScheme;
        bool reduceMotion = false;
        bool translucent = false;
    };

    static constexpr std::chrono::milliseconds fadeOut {160};

    AppFinderOverlayPanel(const AppFinderOverlayPresentation& presentation, const QRect& rootGeometry,
        Look look, const Localizer& localizer, std::unique_ptr<AnimationClock> clock);
    ~AppFinderOverlayPanel() override;

    void show() override;
    void dismiss(bool animated) override;
    void update(const AppFinderOverlayPresentation& presentation) override;

    const AppFinderOverlayView& view() const { return *m_view; }
    const QWidget& window() const { return *m_window.widget(); }

private:
    ColorScheme schemeOf(const AppFinderOverlayPresentation& presentation) const;

    Look m_look;
    OverlayPanelWindow m_window;
    AppFinderOverlayView* m_view;
};

}  // namespace lumaro
