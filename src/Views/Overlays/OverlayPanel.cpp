#include "Views/Overlays/OverlayPanel.h"

#include "Models/OverlayMotion.h"
#include "Services/Timing/AnimationClock.h"
#include "Views/Overlays/ScreenOverlayView.h"

#include <QTimer>

namespace lumaro {

OverlayPanel::OverlayPanel(const OverlayPresentation& presentation, const QRect& rootGeometry,
    const Look& look, const Localizer& localizer, std::unique_ptr<AnimationClock> clock)
    : m_clock(std::move(clock))
    , m_window(std::make_unique<QWidget>(nullptr,
          Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint
              | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput))
    , m_translucent(look.translucent)
{
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    m_window->setAttribute(Qt::WA_TranslucentBackground, m_translucent);
    m_window->setWindowTitle(title(presentation.content));
    m_window->setGeometry(rootGeometry);
    m_view = new ScreenOverlayView(presentation, look.colorScheme, look.reduceMotion, m_translucent,
        localizer, *m_clock, m_window.get());
    m_view->setGeometry(QRect(QPoint(0, 0), rootGeometry.size()));
    if (!m_translucent) {
        // Shaped before it is ever mapped: only the card and the ring reach the screen.
        m_window->setMask(m_view->opaqueShape());
        QObject::connect(m_view, &ScreenOverlayView::opaqueShapeChanged, m_window.get(),
            [this] { m_window->setMask(m_view->opaqueShape()); });
    }
    QObject::connect(m_clock.get(), &AnimationClock::ticked, m_window.get(), [this] { advance(); });
}

OverlayPanel::~OverlayPanel() = default;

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
    // An empty mask would unshape the window, so a panel with nothing to show stays off screen.
    if (!m_translucent && m_view->opaqueShape().isEmpty())
        return;
    m_fadeOutStart.reset();
    m_clock->start();
    if (m_translucent)
        m_window->setWindowOpacity(0);
    m_window->show();
    m_window->raise();
}

void OverlayPanel::dismiss(bool animated)
{
    if (!animated || !m_translucent) {
        orderOut();
        return;
    }
    m_fadeOutStart = m_clock->elapsed();
    m_self = shared_from_this();
    m_clock->setTicking(true);
}

void OverlayPanel::advance()
{
    using namespace overlay_motion;
    const auto elapsed = m_clock->elapsed();
    if (m_fadeOutStart) {
        const double gone = progress(elapsed - *m_fadeOutStart, panelFadeOut);
        m_window->setWindowOpacity(1 - easeIn(gone));
        if (gone >= 1)
            orderOut();
        return;
    }
    const double shown = progress(elapsed, panelFadeIn);
    if (m_translucent)
        m_window->setWindowOpacity(easeOut(shown));
    if (shown >= 1 && !m_view->isAnimating())
        m_clock->setTicking(false);
}

void OverlayPanel::orderOut()
{
    m_clock->setTicking(false);
    m_fadeOutStart.reset();
    m_window->hide();
    m_window->setWindowOpacity(1);
    // Released on the next turn of the event loop, never from inside its own clock's tick.
    if (m_self)
        QTimer::singleShot(0, [self = std::move(m_self)] {});
}

}  // namespace lumaro
