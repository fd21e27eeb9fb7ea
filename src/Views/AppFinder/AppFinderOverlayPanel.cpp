/*
 * Couples the card view to an overlay window and carries presentations from one to the other. The
 * colour scheme is settled afresh for each presentation and handed to the view, whose change
 * signal makes the window reshape itself. Because dismissal calls shared_from_this(), a panel must
 * be owned by a shared_ptr.
 */
#include "Views/AppFinder/AppFinderOverlayPanel.h"

#include "Services/Timing/AnimationClock.h"
#include "Views/AppFinder/AppFinderOverlayView.h"

#include <QPointer>
#include <QTimer>

namespace lumaro {

AppFinderOverlayPanel::AppFinderOverlayPanel(const AppFinderOverlayPresentation& presentation,
    const QRect& rootGeometry, Look look, const Localizer& localizer, std::unique_ptr<AnimationClock> clock)
    : m_look(std::move(look))
    , m_window(QStringLiteral("Lumaro App Finder"), rootGeometry, m_look.translucent,
          {std::chrono::milliseconds {0}, m_look.reduceMotion ? std::chrono::milliseconds {0} : fadeOut},
          std::move(clock))
    , m_view(new AppFinderOverlayView(
          presentation, schemeOf(presentation), m_look.translucent, localizer, m_window.widget()))
{
    // The view has already drawn once in its own constructor, before this connection exists, so
    // the signal reaches reshape() only for later presentations.
    m_window.setView({m_view, [this] { return m_view->opaqueShape(); }, [] { return false; }});
    QObject::connect(
        m_view, &AppFinderOverlayView::opaqueShapeChanged, m_window.widget(), [this] { m_window.reshape(); });
}

AppFinderOverlayPanel::~AppFinderOverlayPanel() = default;

ColorScheme AppFinderOverlayPanel::schemeOf(const AppFinderOverlayPresentation& presentation) const
{
    return colorScheme(presentation.appearance).value_or(m_look.systemColorScheme());
}

void AppFinderOverlayPanel::show()
{
    m_window.show();
    // Brought to the front once more on the next turn, above whatever was raised meanwhile.
    QTimer::singleShot(0, m_window.widget(), [window = QPointer<QWidget>(m_window.widget()), this] {
        // The window is tested first: `this` is a bare pointer here, and the timer does not keep
        // the panel alive.
        if (window && m_window.isShown())
            window->raise();
    });
}

void AppFinderOverlayPanel::update(const AppFinderOverlayPresentation& presentation)
{
    m_view->setPresentation(presentation, schemeOf(presentation));
    show();
}

void AppFinderOverlayPanel::dismiss(bool animated)
{
    // A fading panel keeps itself alive once the controller has let it go.
    m_window.dismiss(animated, [self = shared_from_this()] {});
}

}  // namespace lumaro
