/*
 * Finds the settings window through a callback and hands it out as a handle that is the widget
 * pointer's numeric value. A later call asks the callback again and accepts the handle only if it
 * equals the current window, so a stale handle is compared but not dereferenced. Closing is
 * noticed by an event filter and the destroyed signal, which both lead to one queued report.
 */
#include "Services/Shell/SystemSettingsWindowLocator.h"

#include "Platform/LogCategories.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace lumaro {

namespace {

// Reports the window's closing (hidden by the program, or destroyed) once, from the event loop, so
// the handler may end this watch.
class CloseWatch final : public QObject, public WindowCloseSubscription {
public:
    CloseWatch(QWidget* window, std::function<void()> onClose)
        : m_window(window)
        , m_onClose(std::move(onClose))
    {
        window->installEventFilter(this);
        // A window can be deleted without a hide the filter counts, so destruction is listened for
        // as well.
        connect(window, &QObject::destroyed, this, &CloseWatch::report);
    }

    ~CloseWatch() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A spontaneous hide is the window manager minimizing it, not a close.
        if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous())
            report();
        // False lets the event go on to the window; the filter only observes.
        return false;
    }

private:
    void report()
    {
        // A window that is hidden and later destroyed arrives here twice; the second arrival
        // stops.
        if (m_reported)
            return;
        m_reported = true;
        // With the watch as context object, destroying it discards a call still queued. The lambda
        // owns a copy of the handler, which therefore stays alive when it destroys the watch.
        QMetaObject::invokeMethod(
            this, [onClose = m_onClose] { onClose(); }, Qt::QueuedConnection);
    }

    QPointer<QWidget> m_window;
    std::function<void()> m_onClose;
    bool m_reported = false;
};

}  // namespace

// The connection must be initialized first, because the three X11 helpers are built from it.
SystemSettingsWindowLocator::SystemSettingsWindowLocator(
    std::unique_ptr<X11Connection> x11, std::function<QWidget*()> settingsWindow)
    : m_x11(std::move(x11))
    , m_clock(*m_x11)
    , m_activation(*m_x11)
    , m_taskbarState(*m_x11)
    , m_settingsWindow(std::move(settingsWindow))
    , m_log(logCategory::settingsWindow)
{
}

SystemSettingsWindowLocator::~SystemSettingsWindowLocator() = default;

std::optional<SettingsWindowHandle> SystemSettingsWindowLocator::shownSettingsWindow() const
{
    QWidget* window = m_settingsWindow();
    // Until the window manager has taken the window an activation request would be dropped.
    if (!window || !window->isVisible()
        || !m_taskbarState.isManaged(static_cast<xcb_window_t>(window->winId())))
        return std::nullopt;
    return reinterpret_cast<SettingsWindowHandle>(window);
}

QWidget* SystemSettingsWindowLocator::windowFor(SettingsWindowHandle handle) const
{
    QWidget* window = m_settingsWindow();
    return window && reinterpret_cast<SettingsWindowHandle>(window) == handle ? window : nullptr;
}

void SystemSettingsWindowLocator::bringToFront(SettingsWindowHandle handle)
{
    QWidget* window = windowFor(handle);
    if (!window)
        return;
    window->raise();
    // Without a server time no activation is requested, and only the raise has been done.
    const auto now = m_clock.now();
    if (!now || !m_activation.requestActivation(static_cast<xcb_window_t>(window->winId()), *now))
        qCWarning(m_log) << "Could not ask the window manager to activate the settings window";
    else
        qCInfo(m_log) << "Brought the settings window to the front";
}

std::unique_ptr<WindowCloseSubscription> SystemSettingsWindowLocator::observeClose(
    SettingsWindowHandle handle, std::function<void()> onClose)
{
    QWidget* window = windowFor(handle);
    // A stale handle gives a null subscription, and the handler is then not called.
    if (!window)
        return nullptr;
    return std::make_unique<CloseWatch>(window, std::move(onClose));
}

}  // namespace lumaro
