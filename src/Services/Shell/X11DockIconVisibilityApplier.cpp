/*
 * Keeps the taskbar state of the program's titled windows in step with the last value set. Visible
 * windows are changed at once by a walk over the top-level widgets, while the others are caught by
 * an application-wide event filter when they are shown. Both paths share the stored value and the
 * same test for which windows count.
 */
#include "Services/Shell/X11DockIconVisibilityApplier.h"

#include "Platform/LogCategories.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace lumaro {

namespace {

// How long a window shown again waits for the window manager to let go of it after its hide.
constexpr std::chrono::milliseconds withdrawalBound {200};

}  // namespace

X11DockIconVisibilityApplier::X11DockIconVisibilityApplier(const X11Connection& x11, QObject* parent)
    : QObject(parent)
    , m_taskbarState(x11)
    , m_log(logCategory::dockIcon)
{
    qApp->installEventFilter(this);
}

X11DockIconVisibilityApplier::~X11DockIconVisibilityApplier()
{
    qApp->removeEventFilter(this);
}

void X11DockIconVisibilityApplier::setDockIconHidden(bool hidden)
{
    // Stored before the walk, because windows that are not visible are skipped there and read this
    // value at their next show.
    m_hidden = hidden;
    qCInfo(m_log) << "Taskbar entry" << (hidden ? "hidden" : "shown");
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && isTitledWindow(widget))
            apply(widget, hidden);
    }
}

bool X11DockIconVisibilityApplier::eventFilter(QObject* watched, QEvent* event)
{
    // Sent before the toolkit maps the window, so the window manager sees the state when it takes it.
    if (event->type() == QEvent::Show && m_hidden && watched->isWidgetType()) {
        // The condition above asks whether a value was ever set, not whether it is true. A stored
        // false is applied too, so a window marked while hidden was true loses the mark when it is
        // shown again.
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && isTitledWindow(widget)
            && !m_taskbarState.setSkipsTaskbarAndPagerBeforeMapping(
                static_cast<xcb_window_t>(widget->winId()), *m_hidden, withdrawalBound))
            qCWarning(m_log) << "Could not change the taskbar state of" << widget->windowTitle();
    }
    return false;
}

bool X11DockIconVisibilityApplier::isTitledWindow(const QWidget* widget)
{
    // Tool windows, popups and splash screens have other window types and fail this test.
    const Qt::WindowType type = widget->windowType();
    const Qt::WindowFlags flags = widget->windowFlags();
    return (type == Qt::Window || type == Qt::Dialog)
        && !flags.testAnyFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
}

void X11DockIconVisibilityApplier::apply(QWidget* window, bool hidden) const
{
    if (!m_taskbarState.setSkipsTaskbarAndPager(static_cast<xcb_window_t>(window->winId()), hidden))
        qCWarning(m_log) << "Could not change the taskbar state of" << window->windowTitle();
}

}  // namespace lumaro
