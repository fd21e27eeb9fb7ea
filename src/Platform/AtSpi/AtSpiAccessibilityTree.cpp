/*
 * Answers questions about the accessible elements of other applications by sending D-Bus method
 * calls and decoding the replies into the types of the common tree interface. The free functions
 * build the requests and decode the answers; an answer of an unexpected type decodes to nothing
 * or, for a child count, to zero. All traffic passes through repliesTo(), mostly by way of
 * callAll(), which keeps one answer per request in order, so callers match answers to elements by
 * index. Finding the focus goes from the shared focus cache to a search of the tree and then to
 * waiting for an announcement. Parents learnt from children() are kept for later ancestry() walks.
 */
#include "Platform/AtSpi/AtSpiAccessibilityTree.h"

#include "Platform/AtSpi/AccessibleFocusCache.h"
#include "Platform/AtSpi/AtSpiBusConnection.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QStringList>

#include <algorithm>
#include <iterator>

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
// Counts the elements over all levels of one search. Each level may request only what earlier
// levels left over: after 100 examined elements, the next level holds at most 412.
constexpr int maximumFocusSearchElements = 512;
// Of a long child list the focus search reads only the start.
constexpr int maximumFocusSearchChildren = 64;
// Errors that say the element or its application is gone, unlike a timeout.
const QStringList goneErrors {QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
    QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
    QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
    QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner")};

// Called only once the editable state is known to be set. The multi-line state matters for entry
// and text alone: a password field stays a text field and a terminal a text area whatever it says.
// No value sends the caller on to containerRole().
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

// Also receives text inputs that are not editable, which have no case here and so become `other`.
// Role numbers without an enumerator land there too; the enumeration's fixed underlying type makes
// every 32-bit number a valid value to switch on.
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

// Qt delivers D-Bus structures and arrays like these as a QDBusArgument still to be read, while
// simple values arrive as plain variants. The signature is compared before anything is extracted,
// because reading a type that is not there gives no usable value.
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
    argument.beginStructure();
    argument >> busName >> path;
    argument.endStructure();
    // Checked only after the structure has been read to its end, so that inside an array the
    // argument already stands at the next reference when this one is dropped.
    if (busName.isEmpty() || path.path().isEmpty() || path.path() == nullPath)
        return std::nullopt;
    return AccessibleElement {busName, path.path()};
}

std::optional<AccessibleElement> referenceFrom(const QVariant& value)
{
    const auto argument = argumentWithSignature(value, "(so)");
    return argument ? readReference(*argument) : std::nullopt;
}

// An empty array gives an empty list, while an answer of another type gives no list at all.
// References that name no element are left out, so a position in the result need not be the
// child's index in its application.
std::optional<std::vector<AccessibleElement>> referencesFrom(const QVariant& value)
{
    const auto argument = argumentWithSignature(value, "a(so)");
    if (!argument)
        return std::nullopt;
    std::vector<AccessibleElement> elements;
    argument->beginArray();
    while (!argument->atEnd()) {
        if (auto element = readReference(*argument))
            elements.push_back(std::move(*element));
    }
    argument->endArray();
    return elements;
}

// Takes a D-Bus uint32 and nothing else: a signed number is refused instead of being converted.
std::optional<std::uint32_t> unsignedFrom(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<uint>())
        return std::nullopt;
    return value.toUInt();
}

QDBusMessage request(const AccessibleElement& element, const QString& interface, const QString& method,
    const QList<QVariant>& arguments = {})
{
    auto message = QDBusMessage::createMethodCall(element.busName, element.path, interface, method);
    message.setArguments(arguments);
    return message;
}

QDBusMessage stateRequest(const AccessibleElement& element)
{
    return request(element, accessibleInterface, QStringLiteral("GetState"));
}

QDBusMessage roleRequest(const AccessibleElement& element)
{
    return request(element, accessibleInterface, QStringLiteral("GetRole"));
}

QDBusMessage childrenRequest(const AccessibleElement& element)
{
    return request(element, accessibleInterface, QStringLiteral("GetChildren"));
}

QDBusMessage childCountRequest(const AccessibleElement& element)
{
    return request(element, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
        {accessibleInterface, QStringLiteral("ChildCount")});
}

QDBusMessage childAtIndexRequest(const AccessibleElement& element, int index)
{
    return request(element, accessibleInterface, QStringLiteral("GetChildAtIndex"), {index});
}

// Qt derives the D-Bus argument type from the type held by the variant, so the coordinate type has
// to go in as an unsigned 32-bit value to match the method's signature.
QDBusMessage extentsRequest(const AccessibleElement& element)
{
    return request(
        element, componentInterface, QStringLiteral("GetExtents"), {QVariant::fromValue(screenCoordinates)});
}

std::optional<AtSpiStateSet> stateSetFrom(const QVariant& value)
{
    const auto argument = argumentWithSignature(value, "au");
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

// A property read through Properties.Get comes wrapped in a D-Bus variant, which is unwrapped
// before the number's type is checked. A failed read, another type or a negative count gives 0, so
// the focus search treats the element as having no children.
int childCountFrom(const std::optional<QVariant>& answer)
{
    if (!answer || answer->metaType() != QMetaType::fromType<QDBusVariant>())
        return 0;
    const QVariant count = answer->value<QDBusVariant>().variant();
    return count.metaType() == QMetaType::fromType<int>() ? std::max(count.toInt(), 0) : 0;
}

std::optional<RootRect> extentsFrom(const QVariant& value)
{
    const auto argument = argumentWithSignature(value, "(iiii)");
    if (!argument)
        return std::nullopt;
    RootRect rect;
    argument->beginStructure();
    *argument >> rect.x >> rect.y >> rect.width >> rect.height;
    argument->endStructure();
    return rect;
}

// Errors, replies without exactly one value and the empty messages repliesTo() returns when it
// cannot ask all end up as no answer. A caller that must tell these apart has to look at the whole
// reply, as confirmedFocus() does.
std::optional<QVariant> answerOf(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return std::nullopt;
    return reply.arguments().constFirst();
}

bool isGone(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ErrorMessage && goneErrors.contains(reply.errorName());
}

// A role needs the state set as well: text inputs count as editable only while they are.
std::optional<AccessibleRoleInfo> roleFrom(
    const std::optional<QVariant>& roleAnswer, const std::optional<QVariant>& stateAnswer)
{
    // Both answers are needed: if the state read failed, there is no role even when the role
    // number arrived, since an editable field could not be told from a read-only one.
    const auto atSpiRole = roleAnswer ? unsignedFrom(*roleAnswer) : std::nullopt;
    const auto set = stateAnswer ? stateSetFrom(*stateAnswer) : std::nullopt;
    if (!atSpiRole || !set)
        return std::nullopt;
    return accessibleRoleFromAtSpi(*atSpiRole, *set);
}

std::vector<QDBusMessage> factsRequests(const AccessibleElement& element)
{
    return {stateRequest(element), roleRequest(element), extentsRequest(element)};
}

// From the answers to factsRequests().
AccessibleFacts factsFrom(const std::vector<std::optional<QVariant>>& answers)
{
    // The indexes follow the order in factsRequests(): states, role, extents. Changing one means
    // changing the other. A failed extents read leaves the states and role intact, but a failed
    // state read takes the role with it.
    const auto set = answers[0] ? stateSetFrom(*answers[0]) : std::nullopt;
    return {
        .states = set ? std::optional(set->accessibleStates()) : std::nullopt,
        .role = roleFrom(answers[1], answers[0]),
        .extents = answers[2] ? extentsFrom(*answers[2]) : std::nullopt,
    };
}

}  // namespace

AtSpiStateSet::AtSpiStateSet(const QList<std::uint32_t>& words)
    : m_words(words)
{
}

bool AtSpiStateSet::has(AtSpiState state) const
{
    // The state's number is its bit position across all words. With a single word 0x02001000, bits
    // 12 and 25 are set, so focused and showing are present. A number of 33 would mean bit 1 of
    // the second word. A set too short to hold the bit counts as not having it, so an empty set
    // has no states.
    const auto index = static_cast<qsizetype>(state);
    const auto word = index / 32;
    return word < m_words.size() && ((m_words[word] >> (index % 32)) & 1u) != 0;
}

AccessibleStates AtSpiStateSet::accessibleStates() const
{
    // Either of enabled and sensitive is enough to count as enabled, but an element must be both
    // showing and visible not to count as hidden. An empty state set therefore reads as disabled,
    // hidden and unfocused.
    return {
        .isEnabled = has(AtSpiState::enabled) || has(AtSpiState::sensitive),
        .isHidden = !(has(AtSpiState::showing) && has(AtSpiState::visible)),
        .isFocused = has(AtSpiState::focused),
    };
}

AccessibleRoleInfo accessibleRoleFromAtSpi(std::uint32_t atSpiRole, const AtSpiStateSet& states)
{
    const auto role = static_cast<AtSpiRole>(atSpiRole);
    // The editable roles are tried first and the container roles serve as the fallback. Role 40
    // with the editable state becomes a text field with the secure subrole; without that state it
    // becomes `other` with no secure subrole. An editable panel has no editable role and stays a
    // group.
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

AtSpiAccessibilityTree::AtSpiAccessibilityTree(AtSpiBusConnection& bus, AccessibleFocusCache& focus,
    std::chrono::milliseconds messageTimeout, std::stop_token stopToken)
    : m_focus(focus)
    , m_timeout(messageTimeout)
    , m_stopToken(std::move(stopToken))
{
    // With a stop already requested the bus is not even asked for a connection. m_bus then stays
    // empty, and repliesTo() answers every request with an empty message.
    if (!m_stopToken.stop_requested())
        m_bus = bus.connection(m_timeout);
}

std::optional<AccessibleElement> AtSpiAccessibilityTree::application(std::int32_t processIdentifier)
{
    // Has to come before the comparison below, where the identifier is cast to unsigned: -1 would
    // turn into 4294967295.
    if (processIdentifier <= 0)
        return std::nullopt;
    // The children of the registry's root element are the applications on the accessibility bus.
    const auto registry = call(request(
        {QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")},
        accessibleInterface, QStringLiteral("GetChildren")));
    const auto applications = registry ? referencesFrom(*registry) : std::nullopt;
    if (!applications)
        return std::nullopt;
    std::vector<QDBusMessage> owners;
    owners.reserve(applications->size());
    for (const auto& candidate : *applications) {
        // The registry names applications by bus name only, so the bus daemon itself is asked
        // which process owns each name. These requests go out together and cost about one wait,
        // however many applications there are.
        auto owner = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("GetConnectionUnixProcessID"));
        owner.setArguments({candidate.busName});
        owners.push_back(std::move(owner));
    }
    const auto answers = callAll(owners);
    // An application whose owner could not be read is passed over. When several connections belong
    // to the same process, the first in the registry's order is taken.
    for (std::size_t index = 0; index < applications->size(); ++index) {
        if (const auto owner = answers[index] ? unsignedFrom(*answers[index]) : std::nullopt;
            owner && *owner == static_cast<std::uint32_t>(processIdentifier))
            return (*applications)[index];
    }
    return std::nullopt;
}

std::optional<std::vector<AccessibleWindow>> AtSpiAccessibilityTree::windows(
    const AccessibleElement& application)
{
    // An application's children are its top-level windows, whatever roles its toolkit gives them.
    const auto topLevels = children(std::vector {application}).front();
    // No value means the list of windows could not be read. A window whose extents fail is merely
    // left out below, so a successful result may be shorter than the application's child list, or
    // empty.
    if (!topLevels)
        return std::nullopt;
    std::vector<QDBusMessage> requests;
    requests.reserve(topLevels->size());
    for (const auto& element : *topLevels)
        requests.push_back(extentsRequest(element));
    const auto answers = callAll(requests);
    std::vector<AccessibleWindow> windows;
    for (std::size_t index = 0; index < topLevels->size(); ++index) {
        if (const auto area = answers[index] ? extentsFrom(*answers[index]) : std::nullopt)
            windows.push_back({(*topLevels)[index], *area});
    }
    return windows;
}

std::optional<AccessibleRoleInfo> AtSpiAccessibilityTree::role(const AccessibleElement& element)
{
    // The role comes first here, unlike in factsRequests(), and the indexes passed to roleFrom()
    // match this order.
    const auto answers = callAll({roleRequest(element), stateRequest(element)});
    return roleFrom(answers[0], answers[1]);
}

std::optional<AccessibleStates> AtSpiAccessibilityTree::states(const AccessibleElement& element)
{
    const auto set = stateSet(element);
    return set ? std::optional(set->accessibleStates()) : std::nullopt;
}

std::optional<RootRect> AtSpiAccessibilityTree::extents(const AccessibleElement& element)
{
    const auto answer = call(extentsRequest(element));
    return answer ? extentsFrom(*answer) : std::nullopt;
}

AccessibleFacts AtSpiAccessibilityTree::facts(const AccessibleElement& element)
{
    return factsFrom(callAll(factsRequests(element)));
}

std::vector<AccessibleFacts> AtSpiAccessibilityTree::inputFacts(
    const std::vector<AccessibleElement>& elements)
{
    // The result has one entry per element, in the order given. An element whose states could not
    // be read keeps empty facts, and one that fails the test below keeps its states without a role
    // or extents.
    std::vector<QDBusMessage> stateRequests;
    stateRequests.reserve(elements.size());
    std::ranges::transform(elements, std::back_inserter(stateRequests), stateRequest);
    const auto stateAnswers = callAll(stateRequests);
    std::vector<AccessibleFacts> facts(elements.size());
    // A text input counts as editable only while it carries the editable state, so only such elements need
    // their role and extents read.
    std::vector<std::size_t> candidates;
    std::vector<QDBusMessage> requests;
    for (std::size_t index = 0; index < elements.size(); ++index) {
        const auto set = stateAnswers[index] ? stateSetFrom(*stateAnswers[index]) : std::nullopt;
        if (!set)
            continue;
        facts[index].states = set->accessibleStates();
        // Reading the states alone first spares two requests for every element that cannot take
        // input, which matters when the list is long.
        if (set->has(AtSpiState::editable) && facts[index].states->isEnabled
            && !facts[index].states->isHidden) {
            candidates.push_back(index);
            requests.push_back(roleRequest(elements[index]));
            requests.push_back(extentsRequest(elements[index]));
        }
    }
    const auto answers = callAll(requests);
    for (std::size_t candidate = 0; candidate < candidates.size(); ++candidate) {
        // Each candidate owns two neighbouring answers, role then extents. With candidates {3, 7},
        // the second one takes answers 2 and 3 and fills facts[7]. The state answer is still
        // indexed by element, as it comes from the first round.
        const std::size_t index = candidates[candidate];
        facts[index].role = roleFrom(answers[2 * candidate], stateAnswers[index]);
        const auto& extents = answers[2 * candidate + 1];
        facts[index].extents = extents ? extentsFrom(*extents) : std::nullopt;
    }
    return facts;
}

std::vector<std::optional<std::vector<AccessibleElement>>> AtSpiAccessibilityTree::children(
    const std::vector<AccessibleElement>& elements)
{
    std::vector<QDBusMessage> requests;
    requests.reserve(elements.size());
    std::ranges::transform(elements, std::back_inserter(requests), childrenRequest);
    const auto answers = callAll(requests);
    std::vector<std::optional<std::vector<AccessibleElement>>> children(elements.size());
    for (std::size_t index = 0; index < elements.size(); ++index) {
        // A failed read leaves no value, distinct from an element without children, and records no
        // parents. A child listed by two elements keeps the one recorded last.
        children[index] = answers[index] ? referencesFrom(*answers[index]) : std::nullopt;
        for (const auto& child : children[index].value_or(std::vector<AccessibleElement> {}))
            m_parents.insert(child, elements[index]);
    }
    return children;
}

std::vector<AccessibleElement> AtSpiAccessibilityTree::ancestry(const AccessibleElement& element, int count)
{
    // The element itself comes first and counts towards `count`: a count of 3 gives the element,
    // its parent and its grandparent. Even a count of 0 returns the element. The count also ends
    // the walk if an application's parents form a loop.
    std::vector<AccessibleElement> ancestry {element};
    while (static_cast<int>(ancestry.size()) < count) {
        const auto known = m_parents.constFind(ancestry.back());
        const auto next = known != m_parents.cend() ? std::optional(*known) : parent(ancestry.back());
        if (!next)
            break;
        ancestry.push_back(*next);
    }
    return ancestry;
}

std::optional<AccessibleElement> AtSpiAccessibilityTree::parent(const AccessibleElement& element)
{
    const auto answer = call(request(element, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"), {accessibleInterface, QStringLiteral("Parent")}));
    if (!answer || answer->metaType() != QMetaType::fromType<QDBusVariant>())
        return std::nullopt;
    // The top of a tree may answer with a reference that names no element, which ends the
    // ancestry. That outcome is not remembered, so a later walk asks again.
    auto parent = referenceFrom(answer->value<QDBusVariant>().variant());
    if (parent)
        m_parents.insert(element, *parent);
    return parent;
}

std::optional<AccessibleElement> AtSpiAccessibilityTree::elementAt(
    const AccessibleElement& window, RootPoint point)
{
    return descend(window, point);
}

std::optional<FocusedAccessibleElement> AtSpiAccessibilityTree::focusedElement(
    const AccessibleElement& application)
{
    // The cheap path: one round of requests for one element. An element that is known but not
    // confirmed is not returned, and the search below runs instead.
    if (auto focused = confirmedFocus(m_focus.known(application.busName).focused))
        return focused;
    // Read after the confirmation, which forgets an element that is gone.
    const auto searchedFrom = m_focus.known(application.busName).mark;
    const auto search = searchedFocus(application, searchedFrom);
    if (search.focused) {
        // The next read confirms it instead of searching again.
        m_focus.focusFound(*search.focused, searchedFrom);
        // The facts are read after the search, which fetched only states and child counts. The
        // element is returned even if some of these facts cannot be read.
        return FocusedAccessibleElement {*search.focused, facts(*search.focused)};
    }
    // What the application announced while the search ran is newer than anything the search read. Without an
    // active window it is being activated, and announces its focus as soon as it has taken it.
    const bool announced = m_focus.known(application.busName).mark != searchedFrom;
    // An active window without a focused element, and no announcement meanwhile, is a definite
    // answer, so nobody waits. Otherwise the wait below begins; if the announcement already came
    // during the search, the mark differs from `searchedFrom` and the wait ends at once.
    if (search.hasActiveWindow && !announced)
        return std::nullopt;
    const auto until = std::chrono::steady_clock::now() + m_timeout;
    if (!m_focus.waitForChange(application.busName, searchedFrom, until, m_stopToken))
        return std::nullopt;
    // The change may have been a loss of focus, which leaves no element known, so the result can
    // still be empty after a successful wait. An announced gain is confirmed by a read like any
    // other.
    return confirmedFocus(m_focus.known(application.busName).focused);
}

std::optional<FocusedAccessibleElement> AtSpiAccessibilityTree::confirmedFocus(
    const std::optional<AccessibleElement>& element)
{
    if (!element)
        return std::nullopt;
    // Whole replies are needed here, because callAll() drops the error names that tell an element
    // that is gone from an application that is merely slow.
    const auto replies = repliesTo(factsRequests(*element));
    std::vector<std::optional<QVariant>> answers;
    std::ranges::transform(replies, std::back_inserter(answers), answerOf);
    const auto set = answers[0] ? stateSetFrom(*answers[0]) : std::nullopt;
    // Only a definite sign removes the element from the cache: an error listed in goneErrors or
    // the defunct state. After a timeout, or when the element just does not report the focus, it
    // stays known and this read simply fails to confirm it.
    if (isGone(replies[0]) || (set && set->has(AtSpiState::defunct))) {
        m_focus.forget(*element);
        return std::nullopt;
    }
    if (!set || !set->has(AtSpiState::focused))
        return std::nullopt;
    return FocusedAccessibleElement {*element, factsFrom(answers)};
}

AtSpiAccessibilityTree::FocusSearch AtSpiAccessibilityTree::searchedFocus(
    const AccessibleElement& application, std::uint64_t mark)
{
    // For an application whose focus nobody announced. Breadth-first, a level at a time, each level's reads
    // sent together: the states and child counts, then the first children of the elements that can hold the
    // focus. Only an active window holds it, and nothing below an element that is not showing; of a long
    // child list only the start is read, so the search stays short however large the application.
    FocusSearch search;
    std::vector<AccessibleElement> level {application};
    int examined = 0;
    // It gives way as soon as the application announces its focus.
    for (int depth = 0; !level.empty() && m_focus.known(application.busName).mark == mark; ++depth) {
        std::vector<QDBusMessage> requests;
        requests.reserve(2 * level.size());
        for (const auto& element : level) {
            // Two requests per element in this order, so the answers of element `index` are at 2 *
            // index for the states and 2 * index + 1 for the child count.
            requests.push_back(stateRequest(element));
            requests.push_back(childCountRequest(element));
        }
        const auto answers = callAll(requests);
        std::vector<std::pair<AccessibleElement, int>> parents;
        for (std::size_t index = 0; index < level.size(); ++index) {
            const auto& state = answers[2 * index];
            const auto set = state ? stateSetFrom(*state) : std::nullopt;
            // The application itself is only where the search starts.
            if (depth > 0) {
                // An element whose states could not be read is skipped like a hidden one, and its
                // whole subtree with it.
                if (!set || !set->has(AtSpiState::showing))
                    continue;
                // Tested before the window's active state, so a top-level window that itself
                // reports the focus is found even when it is not marked active. Within a level the
                // first such element wins.
                if (set->has(AtSpiState::focused)) {
                    search.focused = level[index];
                    return search;
                }
                // Depth 1 holds the application's top-level windows. The children of an inactive
                // one are never requested. More than one active window may pass, and their
                // children are then searched side by side.
                if (depth == 1) {
                    if (!set->has(AtSpiState::active))
                        continue;
                    search.hasActiveWindow = true;
                }
            }
            if (const int count = childCountFrom(answers[2 * index + 1]); count > 0)
                parents.emplace_back(level[index], std::min(count, maximumFocusSearchChildren));
        }
        // A level is never larger than the limit it was requested with, so the difference below
        // cannot become negative. At 512 examined elements it is 0, firstChildren() sends nothing,
        // and the empty level ends the search.
        examined += static_cast<int>(level.size());
        level = firstChildren(parents, maximumFocusSearchElements - examined);
    }
    return search;
}

std::vector<AccessibleElement> AtSpiAccessibilityTree::firstChildren(
    const std::vector<std::pair<AccessibleElement, int>>& parents, int limit)
{
    std::vector<QDBusMessage> requests;
    // Parents are served in order until the limit is used up: with a limit of 100 and two parents
    // of 64 children, the first gets 64 requests and the second 36. Failed and null answers are
    // dropped afterwards. These children are not entered in m_parents, so ancestry() asks for
    // their parents when needed.
    for (const auto& [parent, count] : parents) {
        for (int index = 0; index < count && static_cast<int>(requests.size()) < limit; ++index)
            requests.push_back(childAtIndexRequest(parent, index));
    }
    std::vector<AccessibleElement> children;
    for (const auto& answer : callAll(requests)) {
        if (auto child = answer ? referenceFrom(*answer) : std::nullopt)
            children.push_back(std::move(*child));
    }
    return children;
}

bool AtSpiAccessibilityTree::grabFocus(const AccessibleElement& element)
{
    const auto answer = call(request(element, componentInterface, QStringLiteral("GrabFocus")));
    // The application's own answer counts: a call that succeeds but returns false means the focus
    // was not taken.
    return answer && answer->metaType() == QMetaType::fromType<bool>() && answer->toBool();
}

std::vector<std::optional<QVariant>> AtSpiAccessibilityTree::callAll(
    const std::vector<QDBusMessage>& requests)
{
    // Has as many entries as there are requests, even after a stop or without a bus. Callers rely
    // on this when they index the answers without checking the size.
    std::vector<std::optional<QVariant>> answers;
    std::ranges::transform(repliesTo(requests), std::back_inserter(answers), answerOf);
    return answers;
}

std::vector<QDBusMessage> AtSpiAccessibilityTree::repliesTo(const std::vector<QDBusMessage>& requests)
{
    std::vector<QDBusMessage> replies(requests.size());
    // Default-constructed messages are neither replies nor errors, so answerOf() finds no value in
    // them and isGone() does not mistake them for a vanished element.
    if (!m_bus || m_stopToken.stop_requested())
        return replies;
    std::vector<QDBusPendingCall> pending;
    pending.reserve(requests.size());
    // All calls are sent before the first wait, so their timeouts run side by side: ten requests
    // to an application that hangs take about one timeout, not ten. A stop request does not
    // interrupt a round already sent; it takes effect before the next one.
    for (const auto& message : requests)
        pending.push_back(m_bus->asyncCall(message, static_cast<int>(m_timeout.count())));
    for (std::size_t index = 0; index < pending.size(); ++index) {
        pending[index].waitForFinished();
        replies[index] = pending[index].reply();
    }
    return replies;
}

std::optional<QVariant> AtSpiAccessibilityTree::call(const QDBusMessage& request)
{
    return callAll({request}).front();
}

std::optional<AtSpiStateSet> AtSpiAccessibilityTree::stateSet(const AccessibleElement& element)
{
    const auto answer = call(stateRequest(element));
    return answer ? stateSetFrom(*answer) : std::nullopt;
}

std::optional<AccessibleElement> AtSpiAccessibilityTree::hitTest(
    const AccessibleElement& element, RootPoint point)
{
    const auto answer = call(request(element, componentInterface, QStringLiteral("GetAccessibleAtPoint"),
        {point.x, point.y, QVariant::fromValue(screenCoordinates)}));
    return answer ? referenceFrom(*answer) : std::nullopt;
}

std::optional<AccessibleElement> AtSpiAccessibilityTree::descend(AccessibleElement element, RootPoint point)
{
    // An application may answer a hit test with an element that still has a deeper one under the
    // point, so the question is repeated on each answer. The walk ends when the answer is empty or
    // the element itself. It keeps the deepest element found so far, at the least the one it
    // started from.
    for (int depth = 0; depth < maximumHitTestDepth; ++depth) {
        const auto deeper = hitTest(element, point);
        if (!deeper || *deeper == element)
            break;
        element = *deeper;
    }
    // After a stop hitTest() yields nothing, which looks just like having reached the deepest
    // element. Without this check a walk cut short would return some container as its result.
    if (m_stopToken.stop_requested())
        return std::nullopt;
    return element;
}

}  // namespace lumaro
