#pragma once

#include "Platform/AccessibilityTree.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QList>
#include <QVariant>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

namespace lumaro {

// The AT-SPI state bits the tree reads.
enum class AtSpiState {
    active = 1,
    defunct = 5,
    editable = 7,
    enabled = 8,
    focused = 12,
    multiLine = 17,
    sensitive = 24,
    showing = 25,
    visible = 30,
};

// An element's state set as AT-SPI sends it: 32-bit words, lowest bits first.
class AtSpiStateSet {
public:
    AtSpiStateSet() = default;
    explicit AtSpiStateSet(const QList<std::uint32_t>& words);

    bool has(AtSpiState state) const;
    AccessibleStates accessibleStates() const;

private:
    QList<std::uint32_t> m_words;
};

// The role the focus search sees for an AT-SPI role number and state set: text inputs count as
// editable only while they carry the editable state.
AccessibleRoleInfo accessibleRoleFromAtSpi(std::uint32_t atSpiRole, const AtSpiStateSet& states);

class AccessibleFocusCache;
class AtSpiBusConnection;

// The accessible trees of other applications over AT-SPI, on the shared connection to the accessibility
// bus, taken when the tree is made. A tree is used by one thread at a time. Every request waits at most
// `messageTimeout`; requests that do not depend on each other's answers are sent together, so their
// waits overlap. Once `stopToken` asks to stop, every call fails without asking the application again.
// An application's focused element is the one the focus cache knows, once a read of its state confirms it.
class AtSpiAccessibilityTree final : public AccessibilityTree {
public:
    AtSpiAccessibilityTree(AtSpiBusConnection& bus, AccessibleFocusCache& focus,
        std::chrono::milliseconds messageTimeout, std::stop_token stopToken);

    AtSpiAccessibilityTree(const AtSpiAccessibilityTree&) = delete;
    AtSpiAccessibilityTree& operator=(const AtSpiAccessibilityTree&) = delete;

    // Whether the accessibility bus could be reached; without it every call fails.
    bool isConnected() const { return m_bus.has_value(); }

    std::optional<AccessibleElement> application(std::int32_t processIdentifier) override;
    std::optional<std::vector<AccessibleWindow>> windows(const AccessibleElement& application) override;
    std::optional<AccessibleRoleInfo> role(const AccessibleElement& element) override;
    std::optional<AccessibleStates> states(const AccessibleElement& element) override;
    std::optional<RootRect> extents(const AccessibleElement& element) override;
    // The states of all elements in one round of requests; the role and extents, in a second round, only of
    // those that are enabled, shown and editable.
    std::vector<AccessibleFacts> inputFacts(const std::vector<AccessibleElement>& elements) override;
    std::vector<std::optional<std::vector<AccessibleElement>>> children(
        const std::vector<AccessibleElement>& elements) override;
    // Asks the application only for parents the tree has not learnt yet from the children it read.
    std::vector<AccessibleElement> ancestry(const AccessibleElement& element, int count) override;
    std::optional<AccessibleElement> elementAt(const AccessibleElement& window, RootPoint point) override;
    std::optional<FocusedAccessibleElement> focusedElement(const AccessibleElement& application) override;
    bool grabFocus(const AccessibleElement& element) override;

private:
    // Sends every request before it waits for the first answer. The single values of the answers, in
    // the order of the requests; none for a request that failed or did not answer with one value.
    std::vector<std::optional<QVariant>> callAll(const std::vector<QDBusMessage>& requests);
    std::optional<QVariant> call(const QDBusMessage& request);
    // The whole replies, errors included; empty replies once stopped or without a bus.
    std::vector<QDBusMessage> repliesTo(const std::vector<QDBusMessage>& requests);
    // The element with its facts when their read confirms that it has the focus. An element that is gone
    // is forgotten.
    std::optional<FocusedAccessibleElement> confirmedFocus(const std::optional<AccessibleElement>& element);
    struct FocusSearch {
        std::optional<AccessibleElement> focused;
        bool hasActiveWindow = false;
    };
    // Stops when what the focus cache knows of the application no longer has `mark`.
    FocusSearch searchedFocus(const AccessibleElement& application, std::uint64_t mark);
    // The first `count` children of each element, at most `limit` in all, in one round of requests.
    std::vector<AccessibleElement> firstChildren(
        const std::vector<std::pair<AccessibleElement, int>>& parents, int limit);
    std::optional<AtSpiStateSet> stateSet(const AccessibleElement& element);
    AccessibleFacts facts(const AccessibleElement& element);
    std::optional<AccessibleElement> parent(const AccessibleElement& element);
    std::optional<AccessibleElement> hitTest(const AccessibleElement& element, RootPoint point);
    std::optional<AccessibleElement> descend(AccessibleElement element, RootPoint point);

    AccessibleFocusCache& m_focus;
    std::chrono::milliseconds m_timeout;
    std::stop_token m_stopToken;
    std::optional<QDBusConnection> m_bus;
    // Each element's parent, as learnt from the children and parents read so far: the tree's shape does not
    // change within one focus return.
    QHash<AccessibleElement, AccessibleElement> m_parents;
};

}  // namespace lumaro
