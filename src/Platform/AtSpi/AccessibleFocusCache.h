#pragma once

#include "Platform/AccessibilityTree.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>

namespace lumaro {

// Where each application on the accessibility bus last said its keyboard focus went: the element that gained
// it most recently, by the application's bus name, or the one a reader found by looking. An element is
// forgotten when its application says it lost the focus, when the application leaves the bus, and when a
// reader finds it gone. Nothing is kept while the announcements are not followed, since any of them may have
// been missed.
//
// Thread safety: every member may be called from any thread. The listener feeds it, focus returns read it.
class AccessibleFocusCache {
public:
    struct Known {
        std::optional<AccessibleElement> focused;
        // Grows whenever what is known of the application changes, for as long as it is on the bus; 0 until
        // it first announces anything or is found.
        std::uint64_t mark = 0;
    };

    Known known(const QString& application) const;
    // Whether announcements are followed now; while not, nothing is known and nobody waits for them.
    bool isFollowing() const;
    // Waits until what is known of the application differs from `mark`, at most until `until` or a stop
    // request. Whether it changed; false at once while announcements are not followed.
    bool waitForChange(const QString& application, std::uint64_t mark,
        std::chrono::steady_clock::time_point until, std::stop_token stop) const;

    void focusGained(const AccessibleElement& element);
    // Only the element known as focused is forgotten: the loss of another came late, after the gain of this
    // one.
    void focusLost(const AccessibleElement& element);
    void applicationLeft(const QString& application);
    // A reader looked for the application's focus, as nothing known was confirmed, and found the element:
    // kept unless the application announced a change since `mark`, which is newer.
    void focusFound(const AccessibleElement& element, std::uint64_t mark);
    // A reader found the element gone.
    void forget(const AccessibleElement& element);
    // Starting or ending to follow the announcements forgets everything.
    void setFollowing(bool following);

private:
    void changed(const QString& application, std::optional<AccessibleElement> focused);

    mutable std::mutex m_mutex;
    mutable std::condition_variable_any m_changes;
    QHash<QString, Known> m_known;
    std::uint64_t m_lastMark = 0;
    bool m_isFollowing = false;
};

}  // namespace lumaro
