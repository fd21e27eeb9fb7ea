/*
 * Checks the window locator and the application activator against a running window manager, with
 * small test applications as their targets. The results are compared with what the separate tools
 * xwininfo, xprop and xdotool print, so the expected values don't come from the code under test.
 * The helpers turn the tools' text into numbers, ids and flags. The order in which the
 * applications start matters, because it sets up which window is on top or active before the
 * check.
 */
#include "support/DesktopTest.h"
#include "support/TestApp.h"

#include "Platform/X11/X11ServerClock.h"
#include "Services/Accessibility/SystemAppActivator.h"
#include "Services/Displays/RandrScreenProvider.h"
#include "Services/Displays/SystemWindowLocator.h"

#include <QRegularExpression>

#include <unistd.h>

using namespace lumaro;

namespace {

// Missing output is treated as empty text, which none of the patterns here match. A tool that
// failed and a tool that printed something unexpected therefore both give nullopt.
std::optional<long long> firstNumber(const std::optional<QString>& text, const QString& pattern)
{
    const auto match = QRegularExpression(pattern).match(text.value_or(QString()));
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern must put the number in its first group. Base 0 takes the base from the prefix,
    // so 600 and 0x258 both read as 600.
    return match.captured(1).toLongLong(nullptr, 0);
}

// The window's frame as the window manager draws it, read with xwininfo and xprop: the client rectangle
// in root pixels grown by _NET_FRAME_EXTENTS.
std::optional<RootRect> decoratedFrame(xcb_window_t window)
{
    const QString id = QString::number(window);
    const auto info = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const auto extents
        = runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
    static const QRegularExpression extentsPattern(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
    const auto sides = extentsPattern.match(extents.value_or(QString()));
    // A window can begin left of or above the root's origin, so the position allows a minus sign,
    // while the size below does not.
    const auto x = firstNumber(info, QStringLiteral("Absolute upper-left X: +(-?\\d+)"));
    const auto y = firstNumber(info, QStringLiteral("Absolute upper-left Y: +(-?\\d+)"));
    const auto width = firstNumber(info, QStringLiteral("Width: (\\d+)"));
    const auto height = firstNumber(info, QStringLiteral("Height: (\\d+)"));
    if (!sides.hasMatch() || !x || !y || !width || !height)
        return std::nullopt;
    // The property lists left, right, top, bottom. With extents 1, 1, 20, 5, a client of 600 by
    // 400 at (200, 150) gives a frame of 602 by 425 at (199, 130).
    const int left = sides.captured(1).toInt(), right = sides.captured(2).toInt();
    const int top = sides.captured(3).toInt(), bottom = sides.captured(4).toInt();
    return RootRect {int32_t(*x - left), int32_t(*y - top), int32_t(*width + left + right),
        int32_t(*height + top + bottom)};
}

// The active window as xdotool reads it.
std::optional<xcb_window_t> xdotoolActiveWindow()
{
    return firstNumber(
        runTool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}), QStringLiteral("^(\\d+)"));
}

// The window manager's stacking list, bottom to top, as xprop reads it.
QStringList stackingOrder()
{
    const auto output = runTool(
        QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    static const QRegularExpression windowPattern(QStringLiteral("0x[0-9a-f]+"));
    QStringList windows;
    // xprop prints the ids in hexadecimal, while the test compares decimal text, so 0x1a becomes
    // "26".
    for (const auto& match : windowPattern.globalMatch(output.value_or(QString())))
        windows << QString::number(match.captured().toUInt(nullptr, 16));
    return windows;
}

// The window manager marks a minimized window with the hidden state. When xprop gives no output,
// the answer is false.
bool isMinimized(xcb_window_t window)
{
    const auto state = runTool(QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_WM_STATE")});
    return state.value_or(QString()).contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
}

}  // namespace

using AppWindowDesktopTest = MonitorsDesktopTest;

TEST_F(AppWindowDesktopTest, LocatesTheFrontmostOfTwoApplicationsWithItsDecoratedFrameAndSkipsAMinimizedOne)
{
    // The three rectangles overlap, so position alone can't decide which window is the frontmost.
    TestApp back(QStringLiteral("Back"), {200, 150, 600, 400});
    TestApp front(QStringLiteral("Front"), {400, 300, 600, 400});
    TestApp minimized(QStringLiteral("Minimized"), {300, 200, 600, 400}, true);
    ASSERT_TRUE(back.start());
    ASSERT_TRUE(front.start());
    ASSERT_TRUE(minimized.start());
    // Checks the setup first. Only with the minimized window at the top of the stack does finding
    // Front show that the locator skipped it.
    const QStringList bottomToTop = stackingOrder();
    ASSERT_FALSE(bottomToTop.isEmpty());
    ASSERT_EQ(bottomToTop.last(), QString::number(minimized.window()))
        << "the minimized window stacks on top";

    SystemWindowLocator locator(x11(), getpid());
    const auto found = locator.frontmostWindow(displays()[0]);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->processIdentifier, front.processIdentifier());
    const auto frame = decoratedFrame(front.window());
    ASSERT_TRUE(frame);
    // The tools give root pixels, the locator desktop coordinates, so the expected frame is
    // converted before the comparison.
    EXPECT_EQ(desktopCoordinates.toDesktop(*frame), found->frame);
    EXPECT_FALSE(locator.frontmostWindow(displays()[1]));
}

TEST_F(AppWindowDesktopTest, ActivatesABackgroundApplicationAndRestoresAMinimizedOne)
{
    TestApp onMain(QStringLiteral("On main"), {200, 150, 500, 300});
    TestApp minimized(QStringLiteral("Minimized"), {800, 400, 500, 300}, true);
    TestApp onSecond(QStringLiteral("On second"), {2100, 200, 500, 300});
    ASSERT_TRUE(onMain.start());
    ASSERT_TRUE(minimized.start());
    ASSERT_TRUE(onSecond.start());
    // openbox gives the newest window the focus once it has framed it, possibly after start() returned.
    ASSERT_TRUE(waitUntil([&] { return xdotoolActiveWindow() == onSecond.window(); }));

    // Either the hot key's timestamp, or none yet and the activator asks the server for its time.
    X11ServerClock clock(x11());
    // The activator reads this through the lambda, so each case can set another timestamp without
    // building a new activator.
    xcb_timestamp_t lastKeyPress = XCB_CURRENT_TIME;
    ClientWindowCache windows(X11Connection::open());
    SystemAppActivator activator(X11Connection::open(), windows, [&lastKeyPress] { return lastKeyPress; });
    // The order matters. The window on the second monitor is active at first, so each case
    // activates an application that is in the background at that moment, and the last one returns
    // to where the test began.
    const struct {
        const char* name;
        TestApp& app;
        bool keyPressed;
    } cases[] = {
        {"background window, no key event yet", onMain, false},
        {"minimized window, after a key press", minimized, true},
        {"window on the second monitor, after a key press", onSecond, true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // XCB_CURRENT_TIME stands for "no key press yet", and also fills in when the clock gives
        // no answer.
        lastKeyPress = item.keyPressed ? clock.now().value_or(XCB_CURRENT_TIME) : XCB_CURRENT_TIME;
        EXPECT_TRUE(activator.activate(item.app.processIdentifier()));
        // Read once, without waiting, so activate() must not return before the window is active.
        EXPECT_EQ(xdotoolActiveWindow(), item.app.window());
        EXPECT_FALSE(isMinimized(item.app.window()));
        // The application itself gets the keyboard: its first control has the focus.
        EXPECT_TRUE(waitUntil([&] { return item.app.ask("focus?").startsWith("focus line-edit "); }));
    }

    // This test process has no windows.
    EXPECT_FALSE(activator.activate(getpid()));
    // The refused call must leave the active window as the last case set it.
    EXPECT_EQ(xdotoolActiveWindow(), onSecond.window());
}
