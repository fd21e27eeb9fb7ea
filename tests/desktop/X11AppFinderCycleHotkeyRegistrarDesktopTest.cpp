#include "fakes/ManualScheduler.h"
#include "support/DesktopTest.h"
#include "support/TestApp.h"

#include "Services/AppFinder/X11AppFinderCycleHotkeyRegistrar.h"
#include "Services/Shortcuts/X11HotkeyRegistrar.h"

#include <X11/keysym.h>

#include <vector>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

struct Press {
    QChar initial;
    AppFinderCycleDirection direction;

    friend bool operator==(const Press&, const Press&) = default;
};

}  // namespace

class X11AppFinderCycleHotkeyRegistrarDesktopTest : public DesktopTest {
protected:
    AppFinderCycleHotkeyRegistering::CommandHandler recorder()
    {
        return [this](QChar initial, AppFinderCycleDirection direction) {
            presses.push_back({initial, direction});
        };
    }

    // A test application whose line edit has the keyboard focus.
    void startFocusedApp()
    {
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(xdotool(
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(app.window())}));
        ASSERT_TRUE(waitUntil([&] { return app.ask("focus line-edit").startsWith("focus line-edit "); }));
    }

    bool type(const QString& keys) { return xdotool({QStringLiteral("key"), keys}); }

    // Whether a grab of the bare key by another client is refused; such a grab is released at once, and
    // the registrar must not be grabbing at the same moment.
    bool isTaken(xcb_keycode_t keycode)
    {
        const auto error = xcbReply(xcb_request_check(connection(),
            xcb_grab_key_checked(
                connection(), 0, root(), 0, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
        if (!error) {
            xcb_ungrab_key(connection(), keycode, root(), 0);
            // A round trip: the server has released the key before the registrar asks for it.
            awaitServer(connection());
        }
        return error && error->error_code == XCB_ACCESS;
    }

    bool isDown(xcb_keycode_t keycode)
    {
        const auto keymap
            = xcbReply(xcb_query_keymap_reply(connection(), xcb_query_keymap(connection()), nullptr));
        return keymap && (keymap->keys[keycode / 8] >> (keycode % 8)) & 1;
    }

    // Time moves by hand: the registrar's timers run out only once the test has seen the keys it pressed
    // before, however long a loaded machine takes to deliver them.
    ManualScheduler scheduler;
    TestApp app {QStringLiteral("Cycle keys"), {300, 200, 500, 360}};
    std::vector<Press> presses;
};

TEST_F(X11AppFinderCycleHotkeyRegistrarDesktopTest, ArmedKeysReachTheRegistrarAndTypeNormallyAfterTheDisarm)
{
    startFocusedApp();
    X11AppFinderCycleHotkeyRegistrar registrar(scheduler);
    registrar.arm(u'A', 1500ms, recorder());

    ASSERT_TRUE(type(QStringLiteral("a")));
    ASSERT_TRUE(type(QStringLiteral("Down")));
    ASSERT_TRUE(type(QStringLiteral("Up")));
    ASSERT_TRUE(waitUntil([&] {
        scheduler.advance(0ms);
        return presses.size() == 3;
    }));
    EXPECT_EQ(presses,
        (std::vector<Press> {{u'A', AppFinderCycleDirection::next}, {u'A', AppFinderCycleDirection::next},
            {u'A', AppFinderCycleDirection::previous}}));
    EXPECT_NE(registrar.lastPressTimestamp(), 0u);
    ASSERT_TRUE(type(QStringLiteral("b")));
    EXPECT_TRUE(waitUntil([&] { return app.ask("text?") == "text b"; })) << "only the armed keys are taken";

    // The disarm timer lets the letter through again.
    scheduler.advance(1500ms);
    ASSERT_TRUE(waitUntil([&] { return !isTaken(keycodeOf(XK_a)); }));
    ASSERT_TRUE(type(QStringLiteral("a")));
    EXPECT_TRUE(waitUntil([&] { return app.ask("text?") == "text ba"; }));
    EXPECT_EQ(presses.size(), 3u);
}

TEST_F(X11AppFinderCycleHotkeyRegistrarDesktopTest, ALetterHeldFromTheChordIsTakenAfterItsRelease)
{
    startFocusedApp();
    X11HotkeyRegistrar shortcuts;
    std::vector<HotkeyCommand> fired;
    const HotkeyBinding chord {HotkeyCommand::activateApp(u'C'), HotkeyCommand::letterKeyCodes().at(u'C'),
        HotkeyBinding::controlMask | HotkeyBinding::optionMask | HotkeyBinding::commandMask};
    ASSERT_TRUE(
        shortcuts.registerBindings({chord}, [&](const HotkeyCommand& command) { fired.push_back(command); })
            .failures.empty());

    // The test sees each step of the release wait.
    X11AppFinderCycleHotkeyRegistrar registrar(scheduler);
    HeldKeys held(QStringLiteral("ctrl+alt+super+c"));
    ASSERT_TRUE(held.held());
    ASSERT_TRUE(waitUntil([&] { return fired.size() == 1; }));
    registrar.arm(u'C', 2000ms, recorder());
    scheduler.advance(500ms);
    EXPECT_FALSE(isTaken(keycodeOf(XK_c))) << "the held letter waits for its release";
    EXPECT_TRUE(isTaken(keycodeOf(XK_Down)));

    ASSERT_TRUE(held.release());
    ASSERT_TRUE(waitUntil([&] { return !isDown(keycodeOf(XK_c)); }));
    scheduler.advance(10ms);
    scheduler.advance(99ms);
    EXPECT_FALSE(isTaken(keycodeOf(XK_c))) << "nor is it taken before the release has settled";
    scheduler.advance(1ms);
    EXPECT_TRUE(isTaken(keycodeOf(XK_c)));

    ASSERT_TRUE(type(QStringLiteral("c")));
    ASSERT_TRUE(waitUntil([&] {
        scheduler.advance(0ms);
        return !presses.empty();
    }));
    EXPECT_EQ(presses, (std::vector<Press> {{u'C', AppFinderCycleDirection::next}}));

    // The chord and the bare letter are different grabs, and both keep working.
    ASSERT_TRUE(type(QStringLiteral("ctrl+alt+super+c")));
    EXPECT_TRUE(waitUntil([&] { return fired.size() == 2; }));
    registrar.disarm();
    ASSERT_TRUE(type(QStringLiteral("c")));
    EXPECT_TRUE(waitUntil([&] { return app.ask("text?") == "text c"; }))
        << "neither the chord's letter nor the cycle key reached the application";
}

TEST_F(X11AppFinderCycleHotkeyRegistrarDesktopTest, AKeyAnotherClientHoldsLeavesTheOthersArmed)
{
    const xcb_keycode_t upKey = keycodeOf(XK_Up);
    ASSERT_FALSE(xcbReply(xcb_request_check(connection(),
        xcb_grab_key_checked(connection(), 0, root(), 0, upKey, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC))));

    X11AppFinderCycleHotkeyRegistrar registrar(scheduler);
    registrar.arm(u'D', 2000ms, recorder());
    ASSERT_TRUE(type(QStringLiteral("Up")));
    ASSERT_TRUE(type(QStringLiteral("Down")));
    // The server delivers keys in order: had Up come through, it would be here before Down.
    ASSERT_TRUE(waitUntil([&] {
        scheduler.advance(0ms);
        return !presses.empty();
    }));
    EXPECT_EQ(presses, (std::vector<Press> {{u'D', AppFinderCycleDirection::next}}));
}
