/*
 * Checks with a real window manager that X11DockIconVisibilityApplier takes ordinary windows off
 * the taskbar and pager and brings them back. The result is read from outside the program, by
 * running xprop on the window. The tests wait until a window is managed before judging its state.
 */
#include "support/DesktopTest.h"

#include "Services/Shell/X11DockIconVisibilityApplier.h"

#include <QWidget>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

// The window's _NET_WM_STATE as xprop prints it.
QString netWmState(const QWidget& window)
{
    return runTool(QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_WM_STATE")})
        .value_or(QString());
}

bool skipsTaskbarAndPager(const QWidget& window)
{
    const QString state = netWmState(window);
    return state.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))
        && state.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER"));
}

// Not the exact opposite of skipsTaskbarAndPager: with only one of the two states set both are
// false, so a half-finished change ends neither wait.
bool listedInTaskbar(const QWidget& window)
{
    const QString state = netWmState(window);
    return !state.contains(QStringLiteral("SKIP_TASKBAR")) && !state.contains(QStringLiteral("SKIP_PAGER"));
}

class DockIconVisibilityDesktopTest : public X11ConnectionDesktopTest {
protected:
    // The caller owns the window, which closes when the pointer goes out of scope.
    static std::unique_ptr<QWidget> showWindow(Qt::WindowFlags flags = {})
    {
        auto window = std::make_unique<QWidget>(nullptr, flags);
        window->setWindowTitle(QStringLiteral("Lumaro dock icon test"));
        window->setGeometry(200, 200, 320, 200);
        window->show();
        return window;
    }

    bool managed(const QWidget& window) const
    {
        return waitUntil([&] { return EwmhTaskbarState(x11()).isManaged(window.winId()); });
    }
};

}  // namespace

TEST_F(DockIconVisibilityDesktopTest, AMappedWindowLeavesAndReentersTheTaskbarThroughTheWindowManager)
{
    X11DockIconVisibilityApplier applier(x11());
    const auto window = showWindow();
    ASSERT_TRUE(managed(*window));
    EXPECT_TRUE(listedInTaskbar(*window));

    applier.setDockIconHidden(true);
    // Polled, because the window manager carries out the change in its own time.
    EXPECT_TRUE(waitUntil([&] { return skipsTaskbarAndPager(*window); }));
    applier.setDockIconHidden(false);
    EXPECT_TRUE(waitUntil([&] { return listedInTaskbar(*window); }));
}

TEST_F(DockIconVisibilityDesktopTest, AWindowShownLaterMapsWithTheStateAndPanelsKeepTheirOwn)
{
    X11DockIconVisibilityApplier applier(x11());
    applier.setDockIconHidden(true);
    const auto window = showWindow();
    ASSERT_TRUE(managed(*window));
    // Checked without waiting: the state has to be there by the time the window is managed, not
    // added some time later.
    EXPECT_TRUE(skipsTaskbarAndPager(*window));

    // Hidden and shown again: the window manager took the state away on withdrawal; it comes back.
    window->hide();
    window->show();
    ASSERT_TRUE(managed(*window));
    EXPECT_TRUE(waitUntil([&] { return skipsTaskbarAndPager(*window); }));

    // Shown while the icon is still hidden, so the panel is there for both settings.
    const auto panel = showWindow(Qt::Tool | Qt::FramelessWindowHint);
    ASSERT_TRUE(managed(*panel));
    applier.setDockIconHidden(false);
    // Waiting for the ordinary window first means the change has been carried out before the panel
    // is looked at.
    EXPECT_TRUE(waitUntil([&] { return listedInTaskbar(*window); }));
    EXPECT_FALSE(netWmState(*panel).contains(QStringLiteral("SKIP_TASKBAR")));
}
