#include "Views/Overlays/QtOverlayWindowFactory.h"

#include "Views/Overlays/OverlayPanel.h"

#include <QTimer>

#include <algorithm>
#include <vector>

namespace lumaro {

// The panels that no request holds, off screen: at most one per place on the root window. A panel that the
// request at hand does not take again gives up its pixels on the next turn of the event loop, so panels kept
// between requests hold little more than their native windows.
class QtOverlayWindowFactory::ReadyPanels {
public:
    ReadyPanels()
    {
        m_releasePixels.setSingleShot(true);
        m_releasePixels.setInterval(0);
        QObject::connect(&m_releasePixels, &QTimer::timeout, [this] {
            for (const auto& panel : m_panels)
                panel->releasePixels();
        });
    }

    // The panel kept for a place, else one kept for another place (a display that changed or went), else
    // none. Panels of the other translucency date from before a compositor came or went and are dropped.
    std::unique_ptr<OverlayPanel> take(const QRect& rootGeometry, bool translucent)
    {
        std::erase_if(m_panels, [&](const auto& panel) { return panel->isTranslucent() != translucent; });
        if (m_panels.empty())
            return nullptr;
        auto found = std::find_if(m_panels.begin(), m_panels.end(),
            [&](const auto& panel) { return panel->rootGeometry() == rootGeometry; });
        if (found == m_panels.end())
            found = m_panels.begin();
        std::unique_ptr<OverlayPanel> panel = std::move(*found);
        m_panels.erase(found);
        return panel;
    }

    void giveBack(std::unique_ptr<OverlayPanel> panel)
    {
        panel->dismiss(false);
        const bool placeTaken = std::any_of(m_panels.begin(), m_panels.end(), [&](const auto& kept) {
            return kept->rootGeometry() == panel->rootGeometry()
                && kept->isTranslucent() == panel->isTranslucent();
        });
        if (placeTaken)
            return;
        m_panels.push_back(std::move(panel));
        m_releasePixels.start();
    }

private:
    std::vector<std::unique_ptr<OverlayPanel>> m_panels;
    QTimer m_releasePixels;
};

// A panel lent to one request. It goes back to the ready panels once the request has let go of it and its
// fade-out, if any, has ended.
class QtOverlayWindowFactory::LentPanel final : public OverlayWindowPresenting,
                                                public std::enable_shared_from_this<LentPanel> {
public:
    LentPanel(std::unique_ptr<OverlayPanel> panel, std::weak_ptr<ReadyPanels> readyPanels)
        : m_panel(std::move(panel))
        , m_readyPanels(std::move(readyPanels))
    {
    }

    ~LentPanel() override
    {
        if (const auto readyPanels = m_readyPanels.lock())
            readyPanels->giveBack(std::move(m_panel));
    }

    void show() override { m_panel->show(); }
    // A fading panel keeps itself lent out until it is gone.
    void dismiss(bool animated) override
    {
        m_panel->dismiss(animated, [self = shared_from_this()] {});
    }

private:
    std::unique_ptr<OverlayPanel> m_panel;
    std::weak_ptr<ReadyPanels> m_readyPanels;
};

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
    , m_readyPanels(std::make_shared<ReadyPanels>())
{
}

QtOverlayWindowFactory::~QtOverlayWindowFactory() = default;

std::shared_ptr<OverlayWindowPresenting> QtOverlayWindowFactory::makeWindow(
    const OverlayPresentation& presentation)
{
    const std::optional<QRect> geometry = m_environment.rootGeometry(presentation.frame);
    if (!geometry)
        return std::make_shared<UnplacedPanel>();
    const OverlayPanel::Look look {
        colorScheme(presentation.appearance).value_or(m_environment.systemColorScheme()),
        m_environment.reducesMotion(), m_environment.isCompositing()};
    std::unique_ptr<OverlayPanel> panel = m_readyPanels->take(*geometry, look.translucent);
    if (panel)
        panel->fill(presentation, *geometry, look);
    else
        panel = std::make_unique<OverlayPanel>(
            presentation, *geometry, look, m_environment.localizer, m_makeClock());
    return std::make_shared<LentPanel>(std::move(panel), m_readyPanels);
}

}  // namespace lumaro
