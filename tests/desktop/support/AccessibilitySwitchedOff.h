#pragma once

namespace lumaro {

// The accessibility switch (org.a11y.Status IsEnabled on the session's accessibility bus launcher). The test
// desktop starts with it on; a test that needs it off holds one of these, which switches it back on when
// it goes away, whatever the test's fate.
class AccessibilitySwitchedOff {
public:
    AccessibilitySwitchedOff();
    ~AccessibilitySwitchedOff();
    AccessibilitySwitchedOff(const AccessibilitySwitchedOff&) = delete;
    AccessibilitySwitchedOff& operator=(const AccessibilitySwitchedOff&) = delete;

    bool switched() const { return m_switched; }

private:
    bool m_switched = false;
};

// Whether the switch is on; false when the launcher cannot be asked.
bool accessibilitySwitch();

}  // namespace lumaro
