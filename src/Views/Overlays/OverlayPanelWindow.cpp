#include "Views/Overlays/OverlayPanelWindow.h"

#include "Models/OverlayMotion.h"
#include "Services/Timing/AnimationClock.h"

#include <QBackingStore>
#include <QPointer>
#include <QTimer>

namespace lumaro {

OverlayPanelWindow::OverlayPanelWindow(const QString& title, const QRect& rootGeometry, bool translucent,
    Fades fades, std::unique_ptr<AnimationClock> clock)
    : m_clock(std::move(clock))
    , m_window(std::make_unique<QWidget>(nullptr,
          Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint
              | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput))
    , m_translucent(translucent)
    , m_fades(fades)
{
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    m_window->setAttribute(Qt::WA_TranslucentBackground, m_translucent);
    m_window->setWindowTitle(title);
    m_window->setGeometry(rootGeometry);
    QObject::connect(m_clock.get(), &AnimationClock::ticked, m_window.get(), [this] { advance(); });
}

OverlayPanelWindow::~OverlayPanelWindow() = default;

void OverlayPanelWindow::setView(View view)
{
    m_view = std::move(view);
    m_view.widget->setGeometry(QRect(QPoint(0, 0), m_window->size()));
    // Shaped before it is ever mapped: only what the view draws reaches the screen.
    reshape();
}

void OverlayPanelWindow::place(const QString& title, const QRect& rootGeometry)
{
    if (m_window->windowTitle() != title)
        m_window->setWindowTitle(title);
    if (m_window->geometry() != rootGeometry)
        m_window->setGeometry(rootGeometry);
    if (m_view.widget)
        m_view.widget->setGeometry(QRect(QPoint(0, 0), m_window->size()));
    reshape();
}

void OverlayPanelWindow::releasePixels()
{
    // The backing store covers the whole display; Qt sizes it to the window again before the next paint.
    QBackingStore* store = m_window->backingStore();
    if (!m_window->isVisible() && store && store->size() != QSize(1, 1))
        store->resize(QSize(1, 1));
}

void OverlayPanelWindow::reshape()
{
    if (!m_translucent && m_view.opaqueShape)
        m_window->setMask(m_view.opaqueShape());
}

bool OverlayPanelWindow::isShown() const
{
    return m_window->isVisible() && !m_fadeOutStart;
}

void OverlayPanelWindow::show()
{
    // An empty mask would unshape the window, so a panel with nothing to show stays off screen.
    if (!m_translucent && m_view.opaqueShape && m_view.opaqueShape().isEmpty())
        return;
    if (isShown()) {
        m_window->raise();
        return;
    }
    m_fadeOutStart.reset();
    m_onGone = nullptr;
    m_clock->start();
    if (m_translucent)
        m_window->setWindowOpacity(m_fades.in.count() > 0 ? 0 : 1);
    m_window->show();
    m_window->raise();
}

void OverlayPanelWindow::dismiss(bool animated, std::function<void()> onGone)
{
    if (!animated || !m_translucent || m_fades.out.count() == 0 || !m_window->isVisible()) {
        m_onGone = nullptr;
        orderOut();
        if (onGone)
            onGone();
        return;
    }
    m_onGone = std::move(onGone);
    if (!m_fadeOutStart)
        m_fadeOutStart = m_clock->elapsed();
    m_clock->setTicking(true);
}

void OverlayPanelWindow::advance()
{
    using namespace overlay_motion;
    const auto elapsed = m_clock->elapsed();
    if (m_fadeOutStart) {
        const double gone = progress(elapsed - *m_fadeOutStart, m_fades.out);
        m_window->setWindowOpacity(1 - easeIn(gone));
        if (gone >= 1) {
            orderOut();
            finishLater();
        }
        return;
    }
    const double shown = m_fades.in.count() > 0 ? progress(elapsed, m_fades.in) : 1;
    if (m_translucent)
        m_window->setWindowOpacity(easeOut(shown));
    if (shown >= 1 && !(m_view.isAnimating && m_view.isAnimating()))
        m_clock->setTicking(false);
}

void OverlayPanelWindow::orderOut()
{
    m_clock->setTicking(false);
    m_fadeOutStart.reset();
    m_window->hide();
    m_window->setWindowOpacity(1);
}

void OverlayPanelWindow::finishLater()
{
    // Run on the next turn of the event loop, never from inside the clock's own tick. The queued call holds
    // no reference of its own: `m_onGone` keeps the owner alive until then, and a program that ends first
    // simply never runs it.
    QTimer::singleShot(0, [this, window = QPointer<QWidget>(m_window.get())] {
        if (!window)
            return;
        if (auto onGone = std::exchange(m_onGone, nullptr))
            onGone();
    });
}

}  // namespace lumaro
