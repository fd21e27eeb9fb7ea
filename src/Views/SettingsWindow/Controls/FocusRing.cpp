#include "Views/SettingsWindow/Controls/FocusRing.h"

#include "Views/SettingsWindow/Controls/PageStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>

namespace lumaro {

namespace {

constexpr int ringWidth = 2;
// Between the control and the ring, so the ring never covers the control's own frame.
constexpr int ringGap = 1;
constexpr int ringMargin = ringWidth + ringGap;
constexpr double ringRadius = 6;
const char* const ownRingProperty = "lumaroDrawsOwnFocusRing";

// Whether the widget is the viewport of a scroll area, which cuts off what is scrolled out of it.
bool isViewport(const QWidget* widget)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget;
}

}  // namespace

QRect FocusRing::markedArea(const QWidget* control)
{
    // Of a tab bar, the tab the arrow keys have reached.
    if (const auto* bar = qobject_cast<const QTabBar*>(control); bar && bar->currentIndex() >= 0)
        return bar->tabRect(bar->currentIndex());
    return control->rect();
}

FocusRing::FocusRing(QWidget* window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // Focus changes with their reasons, and the moves of whatever holds the ringed control, reach the
    // application's filters only.
    qApp->installEventFilter(this);
}

void FocusRing::drawnByControl(QWidget* control)
{
    control->setProperty(ownRingProperty, true);
}

bool FocusRing::drawsOwnRing(const QWidget* control)
{
    return control->property(ownRingProperty).toBool();
}

QWidget* FocusRing::ringed() const
{
    return isVisible() ? m_control.data() : nullptr;
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    // The keyboard in use: a key other than a modifier alone, pressed in this window.
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool modifierAlone = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
            || key == Qt::Key_Meta || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
        if (!modifierAlone && widget->window() == window() && !m_keyboard) {
            m_keyboard = true;
            place();
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (widget->window() == window() && m_keyboard) {
            m_keyboard = false;
            place();
        }
        break;
    case QEvent::FocusIn:
        // Whatever moved the focus, the ring shows while the keyboard is in use. (Qt gives a window that
        // opens its first focus with Tab's reason, without a key.)
        if (widget != this && widget->window() == window())
            follow(widget == window() || drawsOwnRing(widget) ? nullptr : widget);
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (m_control && (widget == m_control || widget->isAncestorOf(m_control)))
            QMetaObject::invokeMethod(this, &FocusRing::place, Qt::QueuedConnection);
        break;
    default: break;
    }
    return false;
}

void FocusRing::follow(QWidget* control)
{
    if (auto* bar = qobject_cast<QTabBar*>(m_control.data()))
        disconnect(bar, &QTabBar::currentChanged, this, &FocusRing::place);
    m_control = control;
    if (auto* bar = qobject_cast<QTabBar*>(control))
        connect(bar, &QTabBar::currentChanged, this, &FocusRing::place, Qt::QueuedConnection);
    place();
}

void FocusRing::place()
{
    QWidget* host = window();
    if (!m_control || !m_keyboard || !m_control->isVisible() || m_control->window() != host) {
        hide();
        return;
    }
    const QRect control = markedArea(m_control).translated(m_control->mapTo(host, QPoint(0, 0)));
    QRect visible = host->rect();
    for (const QWidget* ancestor = m_control->parentWidget(); ancestor && ancestor != host;
         ancestor = ancestor->parentWidget()) {
        if (isViewport(ancestor))
            visible &= QRect(ancestor->mapTo(host, QPoint(0, 0)), ancestor->size());
    }
    const QRect ring = control.adjusted(-ringMargin, -ringMargin, ringMargin, ringMargin);
    const QRect shownPart = ring & visible;
    if (shownPart.isEmpty()) {
        hide();
        return;
    }
    setGeometry(shownPart);
    m_ring = ring.translated(-shownPart.topLeft());
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = ringWidth / 2.0;
    QPainterPath path;
    path.addRoundedRect(QRectF(m_ring).adjusted(inset, inset, -inset, -inset), ringRadius, ringRadius);
    painter.setPen(QPen(PageStyle::accent(palette()), ringWidth));
    painter.drawPath(path);
}

}  // namespace lumaro
