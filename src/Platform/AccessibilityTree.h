#pragma once

#include "Platform/RootGeometry.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace lumaro {

// One element of another application's accessible tree, named the way the accessibility bus names
// it: the application's bus name and the element's object path. A plain value; the element behind it
// may be gone by the time it is used, and every call on it then fails.
struct AccessibleElement {
    QString busName;
    QString path;

    friend bool operator==(const AccessibleElement&, const AccessibleElement&) = default;
};

inline size_t qHash(const AccessibleElement& element, size_t seed = 0)
{
    return qHashMulti(seed, element.busName, element.path);
}

// The roles the focus search tells apart: the editable ones (only while the element is editable)
// and the containers. Every other role reads as `other`.
enum class AccessibleRole {
    textField,
    textArea,
    comboBox,
    application,
    window,
    group,
    scrollArea,
    splitGroup,
    toolbar,
    webArea,
    other,
};

// A refinement of an editable role.
enum class AccessibleSubrole { secureTextField };

struct AccessibleRoleInfo {
    AccessibleRoleInfo(AccessibleRole role, std::optional<AccessibleSubrole> subrole = std::nullopt)
        : role(role)
        , subrole(subrole)
    {
    }

    AccessibleRole role;
    std::optional<AccessibleSubrole> subrole;

    friend bool operator==(const AccessibleRoleInfo&, const AccessibleRoleInfo&) = default;
};

struct AccessibleStates {
    bool isEnabled = false;
    // Not shown to the user: the element or one of its ancestors is not showing.
    bool isHidden = true;
    // Has the keyboard focus; only ever true inside the active window.
    bool isFocused = false;

    friend bool operator==(const AccessibleStates&, const AccessibleStates&) = default;
};

// What the focus search reads of an element to judge it, each part none when it cannot be read.
struct AccessibleFacts {
    std::optional<AccessibleStates> states;
    std::optional<AccessibleRoleInfo> role;
    std::optional<RootRect> extents;

    friend bool operator==(const AccessibleFacts&, const AccessibleFacts&) = default;
};

// An application's element with the keyboard focus, with what the read that confirmed it found.
struct FocusedAccessibleElement {
    AccessibleElement element;
    AccessibleFacts facts;

    friend bool operator==(const FocusedAccessibleElement&, const FocusedAccessibleElement&) = default;
};

// A top-level window of an application with its extents in root pixels (the client area, without
// the window manager's frame).
struct AccessibleWindow {
    AccessibleElement element;
    RootRect extents;

    friend bool operator==(const AccessibleWindow&, const AccessibleWindow&) = default;
};

// What the focus search needs of another application's accessible elements. Every call can fail (the
// application is slow, busy or gone, or the work was cancelled): failure is an empty answer, never an
// exception, and each request to the application waits at most the tree's message timeout. A tree is
// used from one thread only.
class AccessibilityTree {
public:
    virtual ~AccessibilityTree() = default;

    // The application element of the process.
    virtual std::optional<AccessibleElement> application(std::int32_t processIdentifier) = 0;
    // The application's top-level windows, in the application's order; a window whose extents cannot
    // be read is left out.
    virtual std::optional<std::vector<AccessibleWindow>> windows(const AccessibleElement& application) = 0;

    virtual std::optional<AccessibleRoleInfo> role(const AccessibleElement& element) = 0;
    virtual std::optional<AccessibleStates> states(const AccessibleElement& element) = 0;
    // In root pixels (origin top-left, y down); the caller converts.
    virtual std::optional<RootRect> extents(const AccessibleElement& element) = 0;
    // What the editable-input test needs of each element, all read at once: one wait for the application
    // instead of one per element. An element whose states already show that it is no enabled, shown,
    // editable input may come back with its states alone.
    virtual std::vector<AccessibleFacts> inputFacts(const std::vector<AccessibleElement>& elements) = 0;
    // The children of each element, all read at once; none for an element whose children cannot be read.
    virtual std::vector<std::optional<std::vector<AccessibleElement>>> children(
        const std::vector<AccessibleElement>& elements)
        = 0;
    // The element and its ancestors, nearest first, `count` elements at most: fewer at the top of the tree,
    // which is the application, or where a parent cannot be read.
    virtual std::vector<AccessibleElement> ancestry(const AccessibleElement& element, int count) = 0;

    // The deepest element of the window under a point in root pixels.
    virtual std::optional<AccessibleElement> elementAt(const AccessibleElement& window, RootPoint point) = 0;
    // The application's element with the keyboard focus, when it has one now, with its states, role and
    // extents.
    virtual std::optional<FocusedAccessibleElement> focusedElement(const AccessibleElement& application) = 0;
    // Asks the element to take the keyboard focus; whether it accepted.
    virtual bool grabFocus(const AccessibleElement& element) = 0;
};

}  // namespace lumaro
