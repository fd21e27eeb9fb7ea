/*
 * Checks how target picks the window to activate for one process from a front-to-back window list,
 * and which further windows it returns. A window on screen wins over a minimized one above it, and
 * without an ordinary window of that process the result is empty.
 */
#include "Services/Accessibility/SystemAppActivator.h"

#include <gtest/gtest.h>

using namespace lumaro;

namespace app_activator_test {

namespace {

constexpr qint32 process = 100;
constexpr qint32 otherProcess = 200;

X11ClientWindow window(xcb_window_t id, qint32 owner = process)
{
    X11ClientWindow info;
    info.window = id;
    info.viewable = true;
    info.processIdentifier = owner;
    return info;
}

X11ClientWindow minimized(xcb_window_t id)
{
    auto info = window(id);
    info.hidden = true;
    return info;
}

X11ClientWindow ofKind(xcb_window_t id, X11WindowKind kind)
{
    auto info = window(id);
    info.kind = kind;
    return info;
}

}  // namespace

TEST(SystemAppActivatorTest, TargetsTheTopmostOrdinaryWindowPreferringOnesOnScreen)
{
    // An expected target holds the window to activate, then the process's windows front to back,
    // then the ones to bring back before it. With 1, 2 and 4 minimized, 1 is the target and the
    // others are listed from the back as {4, 2}, so that 1 returns last.
    const struct {
        const char* name;
        std::vector<X11ClientWindow> frontToBack;
        std::optional<ActivationTarget> expected;
    } cases[] = {
        {"no windows", {}, std::nullopt},
        {"only other processes' windows", {window(1, otherProcess)}, std::nullopt},
        {"only a dock", {ofKind(1, X11WindowKind::dock)}, std::nullopt},
        {"topmost of several", {window(1, otherProcess), window(2), window(3)}, ActivationTarget {2, {2, 3}}},
        {"a minimized window above a visible one", {minimized(1), window(2)}, ActivationTarget {2, {1, 2}}},
        {"only minimized windows: all of them come back, the topmost last",
            {minimized(1), minimized(2), window(3, otherProcess), minimized(4)},
            ActivationTarget {1, {1, 2, 4}, {4, 2}}},
        {"a window on another desktop is not unhidden",
            {minimized(1),
                [] {
                    auto info = window(2);
                    // The window is not minimized, yet it does not count as on screen. The
                    // minimized window 1 therefore stays the target, and the list of windows to
                    // bring back is empty.
                    info.onCurrentDesktop = false;
                    return info;
                }()},
            ActivationTarget {1, {1, 2}}},
        {"a menu above the window", {ofKind(1, X11WindowKind::other), window(2)},
            ActivationTarget {2, {1, 2}}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(SystemAppActivator::target(item.frontToBack, process), item.expected);
    }
}

}  // namespace app_activator_test
