/*
 * Joins a window, which handles placing, fading and masking, to the view that draws a
 * presentation. Construction wires the view's shape and animation state into the window; showing
 * and dismissing pass straight through to it, while refilling updates the view as well.
 */
#include "Views/Overlays/OverlayPanel.h"

#include "Models/OverlayMotion.h"
#include "Services/Timing/AnimationClock.h"
#include "Views/Overlays/ScreenOverlayView.h"

namespace lumaro {

OverlayPanel::OverlayPanel(const OverlayPresentation& presentation, const QRect& rootGeometry,
    const Look& look, const Localizer& localizer, std::unique_ptr<AnimationClock> clock)
    : m_window(title(presentation.content), rootGeometry, look.translucent,
        {overlay_motion::panelFadeIn, overlay_motion::panelFadeOut}, std::move(clock))
    , m_view(new ScreenOverlayView(presentation, look.colorScheme, look.reduceMotion, look.translucent,
          localizer, m_window.clock(), m_window.widget()))
{
    // Without translucency setView() asks for the opaque shape at once, so m_view must already
    // exist. The closures capture this, which stays valid because the panel cannot be copied.
    m_window.setView(
        {m_view, [this] { return m_view->opaqueShape(); }, [this] { return m_view->isAnimating(); }});
    if (!look.translucent) {
        // The view paints every pixel of its opaque shape, and nothing else reaches the screen: a
        // background under the whole display would only cost a fill of every pixel on each show.
        m_window.widget()->setAttribute(Qt::WA_NoSystemBackground);
        QObject::connect(m_view, &ScreenOverlayView::opaqueShapeChanged, m_window.widget(),
            [this] { m_window.reshape(); });
    }
}

OverlayPanel::~OverlayPanel() = default;

void OverlayPanel::fill(const OverlayPresentation& presentation, const QRect& rootGeometry, const Look& look)
{
    // The view changes first because place() ends by reading its opaque shape for the mask.
    m_view->setPresentation(presentation, look.colorScheme, look.reduceMotion);
    m_window.place(title(presentation.content), rootGeometry);
}

QString OverlayPanel::title(const OverlayPresentationContent& content)
{
    if (const auto* badge = std::get_if<ScreenIdentityContent>(&content))
        return QStringLiteral("Lumaro Screen %1 Overlay").arg(badge->screenIndex);
    if (std::holds_alternative<WindowMoveStatusContent>(content))
        return QStringLiteral("Lumaro Window Control");
    return QStringLiteral("Lumaro Find Cursor");
}

void OverlayPanel::show()
{
    m_window.show();
}

void OverlayPanel::dismiss(bool animated, std::function<void()> onGone)
{
    // Without a fade, onGone runs before this returns. During a fade, a further animated dismiss
    // replaces the waiting callback, and show() discards it unrun.
    m_window.dismiss(animated, std::move(onGone));
}

}  // namespace lumaro
