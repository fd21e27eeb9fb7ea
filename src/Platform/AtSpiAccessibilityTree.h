#pragma once

#include "Platform/AccessibilityTree.h"

#include <QDBusConnection>
#include <QList>
#include <QVariant>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>

namespace lumaro {

// The AT-SPI state bits the tree reads.
enum class AtSpiState {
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

// The accessible trees of other applications over AT-SPI. Connects to the accessibility bus on its own
// connection when made, on the calling thread, which is the only thread that may use it; disconnects
// when destroyed. Every request waits at most `messageTimeout`, and once `stopToken` asks to stop,
// every call fails without asking the application again.
class AtSpiAccessibilityTree final : public AccessibilityTree {
public:
    AtSpiAccessibilityTree(std::chrono::milliseconds messageTimeout, std::stop_token stopToken);
    ~AtSpiAccessibilityTree() override;

    AtSpiAccessibilityTree(const AtSpiAccessibilityTree&) = delete;
    AtSpiAccessibilityTree& operator=(const AtSpiAccessibilityTree&) = delete;

    // Whether the accessibility bus could be reached; without it every call fails.
    bool isConnected() const { return m_bus.has_value(); }

    std::optional<AccessibleElement> application(std::int32_t processIdentifier) override;
    std::optional<std::vector<AccessibleWindow>> windows(const AccessibleElement& application) override;
    std::optional<AccessibleRoleInfo> role(const AccessibleElement& element) override;
    std::optional<AccessibleStates> states(const AccessibleElement& element) override;
    std::optional<RootRect> extents(const AccessibleElement& element) override;
    std::optional<std::vector<AccessibleElement>> children(const AccessibleElement& element) override;
    std::optional<AccessibleElement> parent(const AccessibleElement& element) override;
    std::optional<AccessibleElement> elementAt(
        const AccessibleElement& application, RootPoint point) override;
    std::optional<AccessibleElement> focusedElement(const AccessibleElement& root) override;
    bool grabFocus(const AccessibleElement& element) override;

private:
    std::optional<QList<QVariant>> call(const QString& service, const QString& path, const QString& interface,
        const QString& method, const QList<QVariant>& arguments = {});
    std::optional<QVariant> callForValue(const AccessibleElement& element, const QString& interface,
        const QString& method, const QList<QVariant>& arguments = {});
    std::optional<AtSpiStateSet> stateSet(const AccessibleElement& element);
    std::optional<AccessibleElement> hitTest(const AccessibleElement& element, RootPoint point);
    std::optional<AccessibleElement> descend(AccessibleElement element, RootPoint point);

    std::chrono::milliseconds m_timeout;
    std::stop_token m_stopToken;
    QString m_connectionName;
    std::optional<QDBusConnection> m_bus;
};

}  // namespace lumaro
