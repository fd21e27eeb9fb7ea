/*
 * Queries other applications' accessible elements over the accessibility bus and converts the
 * answers into elements, roles, states and rectangles. The constructor finds and connects to the
 * bus; if that fails, m_bus stays empty and later queries give no result. Queries pass through
 * call(), which refuses once a stop is requested and otherwise blocks up to the timeout, and
 * mostly through callForValue(), which unpacks a reply of one value. The free helpers check a
 * value's D-Bus type before reading it. The two searches, elementAt() and focusedElement(), are
 * built from these single queries and have fixed limits.
 */
#include "Platform/AtSpiAccessibilityTree.h"

#include "Platform/DBusHandshakeProbe.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QUuid>

#include <algorithm>
#include <deque>

namespace lumaro {

namespace {

// AT-SPI role numbers of the roles the focus search tells apart.
enum class AtSpiRole : std::uint32_t {
    comboBox = 11,
    dialog = 16,
    filler = 20,
    frame = 23,
    internalFrame = 28,
    layeredPane = 30,
    panel = 39,
    passwordText = 40,
    rootPane = 46,
    scrollPane = 49,
    spinButton = 52,
    splitPane = 53,
    terminal = 60,
    text = 61,
    toolBar = 63,
    viewport = 68,
    window = 69,
    application = 75,
    entry = 79,
    documentFrame = 82,
    section = 85,
    documentSpreadsheet = 92,
    documentPresentation = 93,
    documentText = 94,
    documentWeb = 95,
    documentEmail = 96,
    grouping = 99,
};

const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString componentInterface = QStringLiteral("org.a11y.atspi.Component");
// Where an element reference points when it names no element.
const QString nullPath = QStringLiteral("/org/a11y/atspi/null");
// Extents and points in screen coordinates.
constexpr std::uint32_t screenCoordinates = 0;
// Bounds the walks over another application's tree, which may be deep or very wide.
constexpr int maximumHitTestDepth = 32;
constexpr int maximumFocusSearchElements = 512;

// Meant for elements that have the editable state. Only entry and text depend on multiLine: with
// it they become a textArea, without it a textField, while a terminal is a textArea either way.
// None sends accessibleRoleFromAtSpi() on to containerRole().
std::optional<AccessibleRole> editableRole(AtSpiRole role, const AtSpiStateSet& states)
{
    const auto multiLine = states.has(AtSpiState::multiLine);
    switch (role) {
    case AtSpiRole::entry:
    case AtSpiRole::text: return multiLine ? AccessibleRole::textArea : AccessibleRole::textField;
    case AtSpiRole::spinButton:
    case AtSpiRole::passwordText: return AccessibleRole::textField;
    case AtSpiRole::terminal: return AccessibleRole::textArea;
    case AtSpiRole::comboBox: return AccessibleRole::comboBox;
    default: return std::nullopt;
    }
}

// Also receives the roles of editableRole() when the element is not editable: a read-only text or
// entry has no case here and comes out as other.
AccessibleRole containerRole(AtSpiRole role)
{
    switch (role) {
    case AtSpiRole::application: return AccessibleRole::application;
    case AtSpiRole::frame:
    case AtSpiRole::window:
    case AtSpiRole::dialog: return AccessibleRole::window;
    case AtSpiRole::filler:
    case AtSpiRole::panel:
    case AtSpiRole::section:
    case AtSpiRole::grouping:
    case AtSpiRole::internalFrame:
    case AtSpiRole::rootPane:
    case AtSpiRole::layeredPane: return AccessibleRole::group;
    case AtSpiRole::scrollPane:
    case AtSpiRole::viewport: return AccessibleRole::scrollArea;
    case AtSpiRole::splitPane: return AccessibleRole::splitGroup;
    case AtSpiRole::toolBar: return AccessibleRole::toolbar;
    case AtSpiRole::documentFrame:
    case AtSpiRole::documentSpreadsheet:
    case AtSpiRole::documentPresentation:
    case AtSpiRole::documentText:
    case AtSpiRole::documentWeb:
    case AtSpiRole::documentEmail: return AccessibleRole::webArea;
    default: return AccessibleRole::other;
    }
}

// A QDBusArgument is a stream that must be read in the layout it was sent in, so the signature is
// compared before a reader touches it. A value that Qt has already converted to a plain type holds
// no QDBusArgument and gives none.
std::optional<QDBusArgument> argumentWithSignature(const QVariant& value, const char* signature)
{
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String(signature))
        return std::nullopt;
    return argument;
}

// Reads one (so) element reference; none when it names no element.
std::optional<AccessibleElement> readReference(const QDBusArgument& argument)
{
    QString busName;
    QDBusObjectPath path;
    // The structure is read to its end before the checks, so that a walk over an array stands at
    // the next reference even when this one names no element.
    argument.beginStructure();
    argument >> busName >> path;
    argument.endStructure();
    if (busName.isEmpty() || path.path().isEmpty() || path.path() == nullPath)
        return std::nullopt;
    return AccessibleElement {busName, path.path()};
}

std::optional<AccessibleElement> referenceFrom(const QVariant& value)
{
    const auto argument = argumentWithSignature(value, "(so)");
    return argument ? readReference(*argument) : std::nullopt;
}

std::optional<std::vector<AccessibleElement>> referencesFrom(const QVariant& value)
{
    const auto argument = argumentWithSignature(value, "a(so)");
    if (!argument)
        return std::nullopt;
    std::vector<AccessibleElement> elements;
    argument->beginArray();
    while (!argument->atEnd()) {
        // References that name no element are left out, so the result can be shorter than the
        // array. An empty array gives an empty vector, which differs from none, the sign of an
        // unusable answer.
        if (auto element = readReference(*argument))
            elements.push_back(std::move(*element));
    }
    argument->endArray();
    return elements;
}

std::optional<std::uint32_t> unsignedFrom(const QVariant& value)
{
    // toUInt() would also convert strings and signed numbers; the exact type check keeps those
    // from passing for a role number or a process identifier.
    if (value.metaType() != QMetaType::fromType<uint>())
        return std::nullopt;
    return value.toUInt();
}

bool contains(const RootRect& rect, RootPoint point)
{
    // The right and bottom edges are excluded, so a point on the border between two adjoining
    // windows belongs to just one of them, and an empty rectangle contains nothing.
    return point.x >= rect.x && point.x < rect.right() && point.y >= rect.y && point.y < rect.bottom();
}

}  // namespace

AtSpiStateSet::AtSpiStateSet(const QList<std::uint32_t>& words)
    : m_words(words)
{
}

bool AtSpiStateSet::has(AtSpiState state) const
{
    // The states form one long bit field in words of 32 bits, lowest bit first. State number 40 is
    // in word 40 / 32 = 1 at bit 40 % 32 = 8. A state beyond the words that were sent counts as
    // not set.
    const auto index = static_cast<qsizetype>(state);
    const auto word = index / 32;
    return word < m_words.size() && ((m_words[word] >> (index % 32)) & 1u) != 0;
}

AccessibleStates AtSpiStateSet::accessibleStates() const
{
    // Either of enabled and sensitive is enough for isEnabled, but an element needs both showing
    // and visible to count as not hidden. An empty set therefore reads as disabled, hidden and
    // unfocused.
    return {
        .isEnabled = has(AtSpiState::enabled) || has(AtSpiState::sensitive),
        .isHidden = !(has(AtSpiState::showing) && has(AtSpiState::visible)),
        .isFocused = has(AtSpiState::focused),
    };
}

AccessibleRoleInfo accessibleRoleFromAtSpi(std::uint32_t atSpiRole, const AtSpiStateSet& states)
{
    const auto role = static_cast<AtSpiRole>(atSpiRole);
    // The editable state decides first, since the same role number can stand for an input field or
    // for mere content. An editable passwordText becomes a textField with the secureTextField
    // subrole; without the state it becomes other, with no subrole.
    if (states.has(AtSpiState::editable)) {
        if (const auto editable = editableRole(role, states)) {
            const auto subrole = role == AtSpiRole::passwordText
                ? std::optional(AccessibleSubrole::secureTextField)
                : std::nullopt;
            return {*editable, subrole};
        }
    }
    return containerRole(role);
}

AtSpiAccessibilityTree::AtSpiAccessibilityTree(
    std::chrono::milliseconds messageTimeout, std::stop_token stopToken)
    : m_timeout(messageTimeout)
    , m_stopToken(std::move(stopToken))
    // A connection may be used only by the thread that made it, so each tree makes its own, under a
    // name no other tree uses.
    , m_connectionName(
          QStringLiteral("lumaro-accessibility-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // A stop requested this early saves the address request and the handshake probe, each of which
    // may take the full timeout.
    if (m_stopToken.stop_requested())
        return;
    const auto request = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
        QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const auto reply
        = QDBusConnection::sessionBus().call(request, QDBus::Block, static_cast<int>(m_timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return;
    const auto address = reply.arguments().constFirst().toString();
    // Qt's handshake has no bound and holds up every D-Bus connection of the process while it waits,
    // so a bus that does not answer in time is never connected to.
    if (address.isEmpty() || !dbusBusAnswers(address, m_timeout))
        return;
    auto bus = QDBusConnection::connectToBus(address, m_connectionName);
    if (bus.isConnected())
        m_bus = bus;
}

AtSpiAccessibilityTree::~AtSpiAccessibilityTree()
{
    // The member is a handle to the connection, so it is released before the name is given up. The
    // name is removed even if the connection failed, as connectToBus() registers it in that case
    // too.
    m_bus.reset();
    QDBusConnection::disconnectFromBus(m_connectionName);
}

std::optional<AccessibleElement> AtSpiAccessibilityTree::application(std::int32_t processIdentifier)
{
    // Without this check the cast below would turn -1 into 4294967295 and compare it with real
    // process identifiers.
    if (processIdentifier <= 0)
        return std::nullopt;
    const auto registry = callForValue(
        {QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")},
        accessibleInterface, QStringLiteral("GetChildren"));
    const auto applications = registry ? referencesFrom(*registry) : std::nullopt;
    if (!applications)
        return std::nullopt;
    for (const auto& candidate : *applications) {
        // The registry lists applications by bus name only, so the bus itself is asked which
        // process owns each name. This costs one blocking call per candidate until one matches.
        const auto reply = call(QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("GetConnectionUnixProcessID"), {candidate.busName});
        // An application may have left the bus since the list was made; its failed lookup must not
        // end the search for the others.
        if (!reply || reply->size() != 1)
            continue;
        if (const auto owner = unsignedFrom(reply->constFirst());
            owner && *owner == static_cast<std::uint32_t>(processIdentifier))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::vector<AccessibleWindow>> AtSpiAccessibilityTree::windows(
    const AccessibleElement& application)
{
    // An application's children are its top-level windows, whatever roles its toolkit gives them.
    const auto topLevels = children(application);
    if (!topLevels)
        return std::nullopt;
    std::vector<AccessibleWindow> windows;
    for (const auto& element : *topLevels) {
        // A window that does not tell its extents is dropped, so the list may be empty although
        // the application has children. None is returned only when the children could not be read.
        if (const auto area = extents(element))
            windows.push_back({element, *area});
    }
    return windows;
}

std::optional<AccessibleRoleInfo> AtSpiAccessibilityTree::role(const AccessibleElement& element)
{
    const auto reply = callForValue(element, accessibleInterface, QStringLiteral("GetRole"));
    const auto atSpiRole = reply ? unsignedFrom(*reply) : std::nullopt;
    if (!atSpiRole)
        return std::nullopt;
    // The role number alone is not enough, because the mapping depends on the editable and
    // multiLine states. If this second request fails, no role is given rather than one based on
    // missing states.
    const auto set = stateSet(element);
    if (!set)
        return std::nullopt;
    return accessibleRoleFromAtSpi(*atSpiRole, *set);
}

std::optional<AccessibleStates> AtSpiAccessibilityTree::states(const AccessibleElement& element)
{
    const auto set = stateSet(element);
    return set ? std::optional(set->accessibleStates()) : std::nullopt;
}

std::optional<RootRect> AtSpiAccessibilityTree::extents(const AccessibleElement& element)
{
    // The coordinate type is wrapped explicitly so that it travels as an unsigned D-Bus integer,
    // which is the type the method takes.
    const auto reply = callForValue(
        element, componentInterface, QStringLiteral("GetExtents"), {QVariant::fromValue(screenCoordinates)});
    const auto argument = reply ? argumentWithSignature(*reply, "(iiii)") : std::nullopt;
    if (!argument)
        return std::nullopt;
    RootRect rect;
    argument->beginStructure();
    *argument >> rect.x >> rect.y >> rect.width >> rect.height;
    argument->endStructure();
    return rect;
}

std::optional<std::vector<AccessibleElement>> AtSpiAccessibilityTree::children(
    const AccessibleElement& element)
{
    const auto reply = callForValue(element, accessibleInterface, QStringLiteral("GetChildren"));
    return reply ? referencesFrom(*reply) : std::nullopt;
}

std::optional<AccessibleElement> AtSpiAccessibilityTree::parent(const AccessibleElement& element)
{
    const auto reply = callForValue(element, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"), {accessibleInterface, QStringLiteral("Parent")});
    // Properties.Get wraps its result in a variant, so the reference has to be taken out of the
    // QDBusVariant before its signature can be checked.
    if (!reply || reply->metaType() != QMetaType::fromType<QDBusVariant>())
        return std::nullopt;
    return referenceFrom(reply->value<QDBusVariant>().variant());
}

std::optional<AccessibleElement> AtSpiAccessibilityTree::elementAt(
    const AccessibleElement& application, RootPoint point)
{
    // Toolkits that answer for the application itself know how its windows are stacked; for the
    // others, the first window under the point is where the search starts.
    auto start = hitTest(application, point);
    if (!start) {
        const auto topLevels = windows(application);
        if (!topLevels)
            return std::nullopt;
        // Takes the first match in the order the application lists its windows. Where two windows
        // overlap at the point, that order decides and not which one is on top.
        const auto window = std::find_if(topLevels->begin(), topLevels->end(),
            [point](const AccessibleWindow& window) { return contains(window.extents, point); });
        if (window == topLevels->end())
            return std::nullopt;
        start = window->element;
    }
    return descend(*start, point);
}

std::optional<AccessibleElement> AtSpiAccessibilityTree::focusedElement(const AccessibleElement& root)
{
    // A breadth-first walk: children go to the back of the queue, so elements near the root are
    // examined before deeper ones, and a very deep branch cannot use up the limit before its
    // siblings had a turn.
    std::deque<AccessibleElement> queue {root};
    // Each element taken from the queue counts, including those that are skipped. With a limit of
    // 512, a root with 600 children has at most 511 of them examined.
    for (int examined = 0; !queue.empty() && examined < maximumFocusSearchElements; ++examined) {
        if (m_stopToken.stop_requested())
            return std::nullopt;
        const auto element = queue.front();
        queue.pop_front();
        const auto set = stateSet(element);
        // An element that vanished or did not answer costs only its own branch; the rest of the
        // queue is still searched.
        if (!set)
            continue;
        // Nothing below an element that is not showing can hold the focus the user sees.
        if (examined > 0 && !set->has(AtSpiState::showing))
            continue;
        if (set->has(AtSpiState::focused))
            return element;
        // Reached only for elements that do not have the focus themselves, so the search ends at
        // the first focused element and does not look for another one below it.
        if (const auto below = children(element))
            queue.insert(queue.end(), below->begin(), below->end());
    }
    return std::nullopt;
}

bool AtSpiAccessibilityTree::grabFocus(const AccessibleElement& element)
{
    // False covers a refusal by the element as well as a missing answer, so it does not prove that
    // the focus stayed where it was.
    const auto reply = callForValue(element, componentInterface, QStringLiteral("GrabFocus"));
    return reply && reply->metaType() == QMetaType::fromType<bool>() && reply->toBool();
}

std::optional<QList<QVariant>> AtSpiAccessibilityTree::call(const QString& service, const QString& path,
    const QString& interface, const QString& method, const QList<QVariant>& arguments)
{
    // The walks make many calls in a row, so the check here ends them soon after a stop request. A
    // call already under way is not interrupted and may still take its full timeout.
    if (!m_bus || m_stopToken.stop_requested())
        return std::nullopt;
    auto message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    const auto reply = m_bus->call(message, QDBus::Block, static_cast<int>(m_timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    return reply.arguments();
}

std::optional<QVariant> AtSpiAccessibilityTree::callForValue(const AccessibleElement& element,
    const QString& interface, const QString& method, const QList<QVariant>& arguments)
{
    const auto reply = call(element.busName, element.path, interface, method, arguments);
    // A reply with no value or with several does not fit the methods asked here, so it is treated
    // like a failed call.
    if (!reply || reply->size() != 1)
        return std::nullopt;
    return reply->constFirst();
}

std::optional<AtSpiStateSet> AtSpiAccessibilityTree::stateSet(const AccessibleElement& element)
{
    const auto reply = callForValue(element, accessibleInterface, QStringLiteral("GetState"));
    // The states come as an array of unsigned words, kept in the order sent because
    // AtSpiStateSet::has() finds a state by its word's position.
    const auto argument = reply ? argumentWithSignature(*reply, "au") : std::nullopt;
    if (!argument)
        return std::nullopt;
    QList<std::uint32_t> words;
    argument->beginArray();
    while (!argument->atEnd()) {
        std::uint32_t word = 0;
        *argument >> word;
        words.append(word);
    }
    argument->endArray();
    return AtSpiStateSet(words);
}

std::optional<AccessibleElement> AtSpiAccessibilityTree::hitTest(
    const AccessibleElement& element, RootPoint point)
{
    // None means either that nothing lies under the point or that the call failed; elementAt() and
    // descend() treat the two alike.
    const auto reply = callForValue(element, componentInterface, QStringLiteral("GetAccessibleAtPoint"),
        {point.x, point.y, QVariant::fromValue(screenCoordinates)});
    return reply ? referenceFrom(*reply) : std::nullopt;
}

// An application may answer a hit test with a child that has children of its own, so the question
// is repeated on each answer until it yields nothing deeper.
std::optional<AccessibleElement> AtSpiAccessibilityTree::descend(AccessibleElement element, RootPoint point)
{
    for (int depth = 0; depth < maximumHitTestDepth; ++depth) {
        const auto deeper = hitTest(element, point);
        // An element that names itself is the deepest one. The depth limit ends the walk if
        // elements keep naming others, for example two that name each other in turn, and the last
        // one reached is then the result.
        if (!deeper || *deeper == element)
            break;
        element = *deeper;
    }
    // After a stop request hitTest() gives none, which ends the loop just as a finished search
    // does. This check keeps an element from halfway down from being returned as the result.
    if (m_stopToken.stop_requested())
        return std::nullopt;
    return element;
}

}  // namespace lumaro
