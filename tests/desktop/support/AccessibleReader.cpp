/*
 * Reads and operates other programs' accessible trees through blocking D-Bus calls on a connection
 * of its own to the accessibility bus. The constructor asks the session bus for that bus's
 * address; when this fails, m_bus stays empty and call() returns nullopt, which the readers turn
 * into an empty or false result. A node is only a bus name and an object path, so no properties
 * are cached and every read asks the program again. Focus takes another path: listenForFocus()
 * connects m_focusListener, whose slot stores the node when Qt delivers the signal.
 */
#include "AccessibleReader.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QUuid>

#include <deque>

namespace lumaro {

namespace {

// As long as the program may take to answer while it is busy: under the sanitizers beside a full processor, a
// settings window redrawing itself took over a second to answer an action.
constexpr int timeoutMs = 10000;
// Bit positions in the AT-SPI state set, not masks; hasState() turns them into a word and a bit.
constexpr int stateChecked = 4;
constexpr int stateEnabled = 8;
constexpr int stateFocused = 12;
constexpr int stateShowing = 25;
// The most nodes one find() takes off its queue, the root included. It ends the search in a huge
// or cyclic tree, where each node passed over costs a blocking GetChildren call.
constexpr int searchLimit = 2000;

const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString actionInterface = QStringLiteral("org.a11y.atspi.Action");

std::vector<AccessibleNode> nodeList(const QVariant& value)
{
    std::vector<AccessibleNode> nodes;
    // Const matters here: it selects the overloads of beginArray() and beginStructure() that read,
    // while those of a non-const QDBusArgument write.
    const auto argument = value.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        AccessibleNode node;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> node.service >> path;
        argument.endStructure();
        node.path = path.path();
        nodes.push_back(node);
    }
    argument.endArray();
    return nodes;
}

// Unpacks a single pair of bus name and object path, the form in which the Parent property
// arrives; nodeList() handles an array of them.
AccessibleNode nodeFrom(const QVariant& value)
{
    AccessibleNode node;
    QDBusObjectPath path;
    const auto argument = value.value<QDBusArgument>();
    argument.beginStructure();
    argument >> node.service >> path;
    argument.endStructure();
    node.path = path.path();
    return node;
}

}  // namespace

// The second argument is 1 when the state is gained and 0 when it is lost. Losses are ignored, so
// `focused` keeps the last node that gained the focus even after the focus has left it. The
// signal's sender and path are the node itself.
void AccessibleFocusListener::stateChanged(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() >= 2 && arguments.at(0).toString() == QStringLiteral("focused")
        && arguments.at(1).toInt() == 1)
        focused = AccessibleNode {message.service(), message.path()};
}

// Qt keeps connections by name for the whole process and hands out the existing one when a name is
// reused. The random part gives each reader its own connection, so one reader's destructor doesn't
// disconnect another's.
AccessibleReader::AccessibleReader()
    : m_connectionName(
        QStringLiteral("lumaro-test-reader-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    const auto reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
        QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return;
    auto bus = QDBusConnection::connectToBus(reply.arguments().constFirst().toString(), m_connectionName);
    if (bus.isConnected())
        m_bus = bus;
}

AccessibleReader::~AccessibleReader()
{
    // The handle goes first: a named connection closes only when its last QDBusConnection copy is
    // gone.
    m_bus.reset();
    QDBusConnection::disconnectFromBus(m_connectionName);
}

std::optional<QList<QVariant>> AccessibleReader::call(const AccessibleNode& node, const QString& interface,
    const QString& method, const QList<QVariant>& arguments) const
{
    if (!m_bus)
        return std::nullopt;
    auto message = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
    message.setArguments(arguments);
    const auto reply = m_bus->call(message, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    return reply.arguments();
}

// Finds the program by asking the bus for the process behind each child of the registry's root.
// Without a bus children() returns nothing, so the loop that dereferences m_bus is never entered.
std::optional<AccessibleNode> AccessibleReader::application(qint64 processIdentifier) const
{
    const AccessibleNode registry {
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")};
    for (const AccessibleNode& application : children(registry)) {
        const auto pid = m_bus->interface()->servicePid(application.service);
        if (pid.isValid() && pid.value() == processIdentifier)
            return application;
    }
    return std::nullopt;
}

std::vector<AccessibleNode> AccessibleReader::children(const AccessibleNode& node) const
{
    const auto reply = call(node, accessibleInterface, QStringLiteral("GetChildren"));
    if (!reply || reply->isEmpty())
        return {};
    return nodeList(reply->constFirst());
}

QString AccessibleReader::text(const AccessibleNode& node) const
{
    // An end offset of -1 stands for the end of the text.
    const auto reply = call(node, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1});
    return reply && !reply->isEmpty() ? reply->constFirst().toString() : QString();
}

QString AccessibleReader::name(const AccessibleNode& node) const
{
    const auto reply = call(node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
        {accessibleInterface, QStringLiteral("Name")});
    if (!reply || reply->isEmpty())
        return {};
    // Properties.Get answers with a variant, so the string sits one level deeper than in a plain
    // method's reply.
    return reply->constFirst().value<QDBusVariant>().variant().toString();
}

QString AccessibleReader::description(const AccessibleNode& node) const
{
    const auto reply = call(node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
        {accessibleInterface, QStringLiteral("Description")});
    if (!reply || reply->isEmpty())
        return {};
    return reply->constFirst().value<QDBusVariant>().variant().toString();
}

QStringList AccessibleReader::actions(const AccessibleNode& node) const
{
    const auto reply = call(node, actionInterface, QStringLiteral("GetActions"));
    if (!reply || reply->isEmpty())
        return {};
    // Each action is its name, description and key binding.
    QStringList names;
    const auto argument = reply->constFirst().value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QString name, description, keyBinding;
        argument.beginStructure();
        // All three strings are read to keep the cursor in step with the structure, though only
        // the name is kept.
        argument >> name >> description >> keyBinding;
        argument.endStructure();
        names << name;
    }
    argument.endArray();
    return names;
}

// DoAction takes an index, not a name, so this relies on actions() keeping every entry in the
// program's order. With "Press" and "ShowMenu" offered, "showmenu" matches at position 1 and 1 is
// sent. Of two equal names the first is used.
bool AccessibleReader::doAction(const AccessibleNode& node, const QString& action) const
{
    const QStringList offered = actions(node);
    for (qsizetype index = 0; index < offered.size(); ++index) {
        if (offered[index].compare(action, Qt::CaseInsensitive) == 0) {
            const auto reply = call(node, actionInterface, QStringLiteral("DoAction"), {int(index)});
            return reply && !reply->isEmpty() && reply->constFirst().toBool();
        }
    }
    return false;
}

bool AccessibleReader::setText(const AccessibleNode& node, const QString& text) const
{
    const auto reply = call(
        node, QStringLiteral("org.a11y.atspi.EditableText"), QStringLiteral("SetTextContents"), {text});
    return reply && !reply->isEmpty() && reply->constFirst().toBool();
}

std::optional<AccessibleNode> AccessibleReader::parent(const AccessibleNode& node) const
{
    const auto reply = call(node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
        {accessibleInterface, QStringLiteral("Parent")});
    if (!reply || reply->isEmpty())
        return std::nullopt;
    return nodeFrom(reply->constFirst().value<QDBusVariant>().variant());
}

bool AccessibleReader::listenForFocus()
{
    if (!m_bus)
        return false;
    // Empty service and path match any sender. The slot is connected before the registry is told
    // of the interest, so an event that follows the registration at once isn't missed.
    if (!m_bus->connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
            QStringLiteral("StateChanged"), &m_focusListener, SLOT(stateChanged(QDBusMessage))))
        return false;
    const auto reply
        = m_bus->call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
                          QStringLiteral("/org/a11y/atspi/registry"),
                          QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"))
                << QStringLiteral("object:state-changed:focused") << QStringList() << QString(),
            QDBus::Block, timeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

QString AccessibleReader::roleName(const AccessibleNode& node) const
{
    const auto reply = call(node, accessibleInterface, QStringLiteral("GetRoleName"));
    return reply && !reply->isEmpty() ? reply->constFirst().toString() : QString();
}

// The set arrives as 32-bit words, lowest states first. State 25 is word 0, bit 25; a state 40
// would be word 1, bit 8. A word the reply lacks counts as unset, and so does a failed call, so
// false from isEnabled() or its siblings may also mean that the program did not answer.
bool AccessibleReader::hasState(const AccessibleNode& node, int state) const
{
    const auto reply = call(node, accessibleInterface, QStringLiteral("GetState"));
    if (!reply || reply->isEmpty())
        return false;
    QList<uint> words;
    reply->constFirst().value<QDBusArgument>() >> words;
    const int word = state / 32;
    return word < words.size() && (words.at(word) & (1u << (state % 32))) != 0;
}

bool AccessibleReader::isEnabled(const AccessibleNode& node) const
{
    return hasState(node, stateEnabled);
}

bool AccessibleReader::isShowing(const AccessibleNode& node) const
{
    return hasState(node, stateShowing);
}

bool AccessibleReader::isChecked(const AccessibleNode& node) const
{
    return hasState(node, stateChecked);
}

bool AccessibleReader::isFocused(const AccessibleNode& node) const
{
    return hasState(node, stateFocused);
}

std::optional<QRect> AccessibleReader::extents(const AccessibleNode& node) const
{
    // Coordinates relative to the screen.
    const auto reply = call(node, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GetExtents"),
        {QVariant::fromValue(uint(0))});
    // No rectangle means the call failed; a node without size still yields one, with zero width or
    // height.
    if (!reply || reply->isEmpty())
        return std::nullopt;
    int x = 0, y = 0, width = 0, height = 0;
    const auto argument = reply->constFirst().value<QDBusArgument>();
    argument.beginStructure();
    argument >> x >> y >> width >> height;
    argument.endStructure();
    return QRect(x, y, width, height);
}

// Takes nodes from the front of the queue and adds their children at the back, so nearer levels
// are tested first: for a root with children A and B, and C below A, the order is A, B, C. The
// root is expanded but not tested itself. Children are fetched only after a node fails to match,
// and nullopt can mean either that the tree ran out or that the limit was reached.
std::optional<AccessibleNode> AccessibleReader::find(
    const AccessibleNode& root, const std::function<bool(const AccessibleNode&)>& matches) const
{
    std::deque<AccessibleNode> queue(1, root);
    for (int visited = 0; !queue.empty() && visited < searchLimit; ++visited) {
        const AccessibleNode node = queue.front();
        queue.pop_front();
        if (visited > 0 && matches(node))
            return node;
        for (const AccessibleNode& child : children(node))
            queue.push_back(child);
    }
    return std::nullopt;
}

}  // namespace lumaro
