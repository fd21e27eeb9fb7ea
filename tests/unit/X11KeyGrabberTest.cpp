/*
 * Plays scripted key events into a filter that tells the first press of a key from the repeats
 * sent while it is held. The filter keeps state between events, so each script gets a new one, and
 * its answers are compared as a list, in order.
 */
#include "Platform/X11/X11KeyGrabber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lumaro;

TEST(X11KeyGrabberTest, PressFilterPassesFirstPressesOnlyWhileAGrabIsActive)
{
    struct Event {
        enum { press, release, reset } kind;
        std::uint8_t keycode = 0;
    };
    constexpr auto press = Event::press;
    constexpr auto release = Event::release;
    struct Case {
        const char* name;
        std::vector<Event> events;
        // One entry for each press; releases and resets give no answer.
        std::vector<bool> firstPresses;
    };
    // In the third script key 10 began the grab, so its release forgets key 11 as well and the
    // next press of 11 is a first one. Releasing 37, which was not pressed during the grab, leaves
    // 10 held.
    const Case cases[] = {
        {"a held key repeats until released",
            {{press, 10}, {press, 10}, {press, 10}, {release, 10}, {press, 10}}, {true, false, false, true}},
        {"another key pressed during the grab",
            {{press, 10}, {press, 11}, {press, 11}, {release, 11}, {press, 11}}, {true, true, false, true}},
        {"the grab ends with its first key, whose later keys release elsewhere",
            {{press, 10}, {press, 11}, {release, 10}, {press, 11}}, {true, true, true}},
        {"releasing a modifier keeps the grab", {{press, 10}, {release, 37}, {press, 10}}, {true, false}},
        {"a reset forgets the held key", {{press, 10}, {Event::reset}, {press, 10}}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyPressFilter filter;
        std::vector<bool> firstPresses;
        for (const Event& event : c.events) {
            switch (event.kind) {
            case Event::press: firstPresses.push_back(filter.isFirstPress(event.keycode)); break;
            case Event::release: filter.release(event.keycode); break;
            case Event::reset: filter.reset(); break;
            }
        }
        EXPECT_EQ(firstPresses, c.firstPresses);
    }
}
