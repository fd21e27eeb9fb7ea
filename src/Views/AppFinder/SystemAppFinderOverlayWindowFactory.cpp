#include "Views/AppFinder/SystemAppFinderOverlayWindowFactory.h"

#include "Views/AppFinder/AppFinderOverlayPanel.h"

#include <cmath>

namespace lumaro {

namespace {

// Stands in for a panel that has no place on the root window.
class UnplacedPanel final : public AppFinderOverlayWindowPresenting {
public:
    void show() override { }
    void dismiss(bool) override { }
    void update(const AppFinderOverlayPresentation&) override { }
};

// Rejects NaN, infinities and frames under one pixel, such as a width of 0.5, before they reach
// any conversion to integers.
bool isDrawable(const Rect& frame)
{
    return std::isfinite(frame.x) && std::isfinite(frame.y) && std::isfinite(frame.w)
        && std::isfinite(frame.h) && frame.width() >= 1 && frame.height() >= 1;
}

}  // namespace

SystemAppFinderOverlayWindowFactory::SystemAppFinderOverlayWindowFactory(
    PanelEnvironment environment, std::function<std::unique_ptr<AnimationClock>()> makeClock)
    : m_environment(std::move(environment))
    , m_makeClock(std::move(makeClock))
{
}

std::shared_ptr<AppFinderOverlayWindowPresenting> SystemAppFinderOverlayWindowFactory::makeWindow(
    const AppFinderOverlayPresentation& presentation)
{
    const std::optional<QRect> geometry = isDrawable(presentation.screenFrame)
        ? m_environment.rootGeometry(presentation.screenFrame)
        : std::nullopt;
    if (!geometry || geometry->isEmpty())
        return std::make_shared<UnplacedPanel>();
    // The scheme is passed as a callable and stays live, whereas motion and compositing are
    // sampled here and stay fixed for this panel.
    AppFinderOverlayPanel::Look look {
        m_environment.systemColorScheme, m_environment.reducesMotion(), m_environment.isCompositing()};
    return std::make_shared<AppFinderOverlayPanel>(
        presentation, *geometry, std::move(look), m_environment.localizer, m_makeClock());
}

}  // namespace lumaro
