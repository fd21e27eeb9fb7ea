#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace lumaro {

// One node of an application's accessible tree on the accessibility bus.
struct AccessibleNode {
    QString service;
    QString path;
};

// Keeps the node that gained the focus last, as AT-SPI announces it.
class AccessibleFocusListener final : public QObject {
    Q_OBJECT
public:
    std::optional<AccessibleNode> focused;

public slots:
    void stateChanged(const QDBusMessage& message);
};

// Reads other processes' accessible trees over AT-SPI the way a screen reader does: names, role names,
// states and extents. For the tests' eyes only; the program's own reader is AtSpiAccessibilityTree.
class AccessibleReader {
public:
    AccessibleReader();
    ~AccessibleReader();
    AccessibleReader(const AccessibleReader&) = delete;
    AccessibleReader& operator=(const AccessibleReader&) = delete;

    bool isConnected() const { return m_bus.has_value(); }

    // Toolkits announce focus changes only while someone listens; popup menus are reachable no other
    // way, since they are not children of their application.
    bool listenForFocus();
    // The node focused last since listenForFocus().
    std::optional<AccessibleNode> lastFocused() const { return m_focusListener.focused; }
    void forgetFocus() { m_focusListener.focused.reset(); }

    std::optional<AccessibleNode> application(qint64 processIdentifier) const;
    std::vector<AccessibleNode> children(const AccessibleNode& node) const;
    QString name(const AccessibleNode& node) const;
    QString description(const AccessibleNode& node) const;
    std::optional<AccessibleNode> parent(const AccessibleNode& node) const;
    // "menu item", "popup menu", "separator", ...
    QString roleName(const AccessibleNode& node) const;
    bool isEnabled(const AccessibleNode& node) const;
    bool isShowing(const AccessibleNode& node) const;
    bool isChecked(const AccessibleNode& node) const;
    bool isFocused(const AccessibleNode& node) const;
    // The node's actions as a screen reader lists them ("Toggle", "Press", "ShowMenu").
    QStringList actions(const AccessibleNode& node) const;
    // Performs the action of that name (matched regardless of case) as a screen reader does; false when the
    // node offers no such action or the call fails.
    bool doAction(const AccessibleNode& node, const QString& action) const;
    // In root pixels.
    std::optional<QRect> extents(const AccessibleNode& node) const;
    // The whole text of a text node (a field's contents).
    QString text(const AccessibleNode& node) const;
    // Replaces the whole text of an editable node, as dictation and on-screen keyboards do; false when the
    // node refused or the call failed.
    bool setText(const AccessibleNode& node, const QString& text) const;
    // The first node below `root`, breadth first, that satisfies `matches`.
    std::optional<AccessibleNode> find(
        const AccessibleNode& root, const std::function<bool(const AccessibleNode&)>& matches) const;

private:
    std::optional<QList<QVariant>> call(const AccessibleNode& node, const QString& interface,
        const QString& method, const QList<QVariant>& arguments = {}) const;
    bool hasState(const AccessibleNode& node, int state) const;

    QString m_connectionName;
    std::optional<QDBusConnection> m_bus;
    AccessibleFocusListener m_focusListener;
};

}  // namespace lumaro
