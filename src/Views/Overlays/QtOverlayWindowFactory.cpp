#include "Views/Overlays/QtOverlayWindowFactory.h"

#include "Views/Overlays/OverlayPanel.h"

namespace lumaro {

namespace {

// Stands in for a panel that has no place on the root window.
class UnplacedPanel final : public OverlayWindowPresenting {
public:
    void show() override { }
    void dismiss(bool) override { }
};

}  // namespace

QtOverlayWindowFactory::QtOverlayWindowFactory(
    PanelEnvironment environment, std::function<std::unique_ptr<AnimationClock>()> makeClock)
    : m_environment(std::move(environment))
    , m_makeClock(std::move(makeClock))
{
}

std::shared_ptr<OverlayWindowPresenting> QtOverlayWindowFactory::makeWindow(
    const OverlayPresentation& presentation)
{
    const std::optional<QRect> geometry = m_environment.rootGeometry(presentation.frame);
    if (!geometry)
        return std::make_shared<UnplacedPanel>();
    const OverlayPanel::Look look {
        colorScheme(presentation.appearance).value_or(m_environment.systemColorScheme()),
        m_environment.reducesMotion(), m_environment.isCompositing()};
    return std::make_shared<OverlayPanel>(
        presentation, *geometry, look, m_environment.localizer, m_makeClock());
}

}  // namespace lumaro
