/*
 * Compares a long-lived ClientWindowCache with fresh EwmhWindowList reads while real windows are
 * changed, opened and closed on the test desktop. The cache gets an X connection of its own, and
 * the fresh reads go through the fixture's. The cache is filled before the changes start, so each
 * later agreement shows that it noticed a change to something it already held.
 */
#include "support/DesktopTest.h"
#include "support/TestApp.h"

#include "Platform/Ewmh/ClientWindowCache.h"

#include <algorithm>
#include <functional>

using namespace lumaro;

namespace {

class ClientWindowCacheDesktopTest : public X11ConnectionDesktopTest {
protected:
    // The window as a fresh read finds it; none when the window manager no longer lists it.
    std::optional<X11ClientWindow> freshlyRead(xcb_window_t window) const
    {
        const auto windows = EwmhWindowList(x11()).frontToBack();
        // An unreadable list and a window missing from it both come back as none, so a caller that
        // polls simply tries again.
        if (!windows)
            return std::nullopt;
        const auto found = std::ranges::find(*windows, window, &X11ClientWindow::window);
        return found == windows->end() ? std::nullopt : std::optional(*found);
    }

    // Whether the cache's whole list, states included, is what a fresh read finds. A change the cache
    // missed never shows in it, so waiting for the two to agree only waits out the window manager's own
    // steps.
    bool agreesWithAFreshRead(ClientWindowCache& cache) const
    {
        // Both sides are read again on each poll, because the window manager may still be changing
        // states between two polls.
        return waitUntil([&] { return cache.frontToBack() == EwmhWindowList(x11()).frontToBack(); });
    }

    static QString id(const TestApp& app) { return QString::number(app.window()); }
};

}  // namespace

TEST_F(ClientWindowCacheDesktopTest, SeesEveryChangeToAWindowItHasAlreadyRead)
{
    TestApp watched(QStringLiteral("Watched"), {200, 150, 500, 400});
    TestApp other(QStringLiteral("Other"), {2100, 200, 400, 300});
    ASSERT_TRUE(watched.start());
    ASSERT_TRUE(other.start());
    ClientWindowCache cache(X11Connection::open());
    // Fills the cache before the first change; otherwise the first comparison would only test a
    // first read.
    ASSERT_TRUE(agreesWithAFreshRead(cache));

    const xcb_window_t window = watched.window();
    // The rows run in order on the same window, and "restored" needs the "minimized" row before
    // it. Each condition is put to a fresh read, never to the cache.
    const struct {
        const char* name;
        QString program;
        QStringList arguments;
        std::function<bool(const X11ClientWindow&)> done;
    } changes[] = {
        {"moved", QStringLiteral("xdotool"), {QStringLiteral("windowmove"), id(watched), "300", "250"},
            [](const X11ClientWindow& read) { return read.outerFrame && read.outerFrame->x == 300; }},
        {"resized", QStringLiteral("xdotool"), {QStringLiteral("windowsize"), id(watched), "450", "350"},
            [](const X11ClientWindow& read) { return read.outerFrame && read.outerFrame->height > 350; }},
        {"made translucent", QStringLiteral("xprop"),
            {"-id", id(watched), "-f", "_NET_WM_WINDOW_OPACITY", "32c", "-set", "_NET_WM_WINDOW_OPACITY",
                "0x80000000"},
            [](const X11ClientWindow& read) { return read.alpha.has_value(); }},
        {"minimized", QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), id(watched)},
            [](const X11ClientWindow& read) { return read.hidden && !read.viewable; }},
        {"restored", QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), id(watched)},
            [](const X11ClientWindow& read) { return !read.hidden && read.viewable; }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        ASSERT_TRUE(runTool(change.program, change.arguments));
        // Waits until the desktop itself shows the change. Without this the cache could agree with
        // a fresh read of the old state and the row would pass too early.
        ASSERT_TRUE(waitUntil([&] {
            const auto read = freshlyRead(window);
            return read && change.done(*read);
        }));
        EXPECT_TRUE(agreesWithAFreshRead(cache));
    }

    // Reads the identity while the property is unset, so the value expected below can only come
    // from noticing the later change.
    EXPECT_EQ(cache.identities({window}).front().gtkApplicationId, QString());
    ASSERT_TRUE(runTool(QStringLiteral("xprop"),
        {"-id", id(watched), "-f", "_GTK_APPLICATION_ID", "8u", "-set", "_GTK_APPLICATION_ID",
            "org.example.Watched"}));
    EXPECT_TRUE(waitUntil([&] {
        // Called for its effect on the cache; the returned list is not needed here.
        cache.frontToBack();
        return cache.identities({window}).front().gtkApplicationId == QStringLiteral("org.example.Watched");
    }));
}

TEST_F(ClientWindowCacheDesktopTest, ReadsAWindowThatOpenedAndForgetsOneThatClosed)
{
    ClientWindowCache cache(X11Connection::open());
    ASSERT_TRUE(agreesWithAFreshRead(cache));
    TestApp kept(QStringLiteral("Kept"), {2100, 200, 400, 300});
    ASSERT_TRUE(kept.start());
    ASSERT_TRUE(agreesWithAFreshRead(cache));
    EXPECT_FALSE(cache.identities({kept.window()}).front().windowClass.isEmpty());

    // Declared outside the block because the id is still needed after the TestApp has gone out of
    // scope.
    xcb_window_t closed = XCB_WINDOW_NONE;
    {
        TestApp opened(QStringLiteral("Opened"), {200, 150, 500, 400});
        ASSERT_TRUE(opened.start());
        closed = opened.window();
        ASSERT_TRUE(agreesWithAFreshRead(cache));
        // Asking for the identity while the window is open gives the cache something to forget,
        // which the last line of the test relies on.
        EXPECT_FALSE(cache.identities({closed}).front().windowClass.isEmpty());
    }
    ASSERT_TRUE(agreesWithAFreshRead(cache));
    const auto windows = cache.frontToBack();
    ASSERT_TRUE(windows);
    // Counting instead of searching also catches a kept window that is listed twice.
    EXPECT_EQ(std::ranges::count(*windows, closed, &X11ClientWindow::window), 0);
    EXPECT_EQ(std::ranges::count(*windows, kept.window(), &X11ClientWindow::window), 1);
    // A closed window still gets an entry in the result, with an empty class, so front() has
    // something to return.
    EXPECT_TRUE(cache.identities({closed}).front().windowClass.isEmpty());
}
