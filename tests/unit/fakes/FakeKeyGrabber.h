#pragma once

#include "Platform/X11/X11KeyGrabber.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace lumaro::testing {

// Key grabs without an X server: refuses the chords it is told to and delivers presses on request.
class FakeKeyGrabber final : public KeyGrabbing {
public:
    int connect() override
    {
        ++connectCalls;
        return connectStatus;
    }

    int grab(const KeyChord& chord) override
    {
        if (const auto refusal = refusals.find(chord); refusal != refusals.end())
            return refusal->second;
        grabbed.push_back(chord);
        return 0;
    }

    void ungrabAll() override { grabbed.clear(); }
    void setPressHandler(PressHandler handler) override { m_handler = std::move(handler); }
    bool isKeyDown(std::uint32_t keysym) override { return keysDown.contains(keysym); }

    // A press as the X layer reports it, grabbed or not: an event can still be on its way after
    // its chord was released.
    void press(const KeyChord& chord, std::uint32_t timestamp = 1) const
    {
        if (m_handler)
            m_handler(chord, timestamp);
    }

    bool isGrabbed(const KeyChord& chord) const { return std::ranges::find(grabbed, chord) != grabbed.end(); }

    int connectStatus = 0;
    int connectCalls = 0;
    std::map<KeyChord, int> refusals;
    std::vector<KeyChord> grabbed;
    std::set<std::uint32_t> keysDown;

private:
    PressHandler m_handler;
};

}  // namespace lumaro::testing
