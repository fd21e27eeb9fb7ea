/*
 * Answers accessibility queries in tests from a tree held in memory, with no accessibility bus
 * behind it. The constructor flattens the nested nodes into a map keyed by name, and each query
 * turns the element it is given back into a name to look up its entry. Tests steer the answers
 * between calls by editing nodes in place or by setting the focused name and the registration
 * flag. Queries that log do so before they look anything up, so a change made by the onCall hook
 * already shows in the answer to that same call.
 */
#pragma once

#include "Platform/AccessibilityTree.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace lumaro::testing {

// One application's accessible tree in memory, described in place: the application's windows with their
// elements nested below them. Element names must be unique; every call is logged in order.
class FakeAccessibilityTree final : public AccessibilityTree {
public:
    struct Node {
        Node(std::string name, std::optional<AccessibleRoleInfo> role,
            std::optional<RootRect> extents = std::nullopt, std::vector<Node> children = {})
            : name(std::move(name))
            , role(role)
            , extents(extents)
            , children(std::move(children))
        {
        }

        std::string name;
        // None: the read fails.
        std::optional<AccessibleRoleInfo> role;
        // Without extents a window is left out of windows(), and an element below a window is
        // passed over by elementAt() together with everything under it.
        std::optional<RootRect> extents;
        std::optional<AccessibleStates> states = AccessibleStates {true, false, false};
        // Affects grabFocus() only; a test can still put the focus here by setting `focused`
        // directly.
        bool refusesFocus = false;
        // Read only while the tree is built: add() moves the list out and later queries follow
        // Entry::childNames, so editing it through node() changes nothing.
        std::vector<Node> children;
    };

    FakeAccessibilityTree(std::int32_t processIdentifier, std::vector<Node> windows)
        : m_processIdentifier(processIdentifier)
    {
        // The windows become children of a root element named "application", so no other element
        // may take that name.
        add(Node("application", AccessibleRole::application, std::nullopt, std::move(windows)), std::nullopt);
    }

    // The element of that name, to change it between calls.
    Node& node(const std::string& name) { return m_elements.at(name).node; }
    // The path is a slash plus the name, so "ok" becomes "/ok"; nameOf() reverses this by dropping
    // the first character.
    static AccessibleElement element(const std::string& name)
    {
        return {QStringLiteral(":1.42"), QStringLiteral("/") + QString::fromStdString(name)};
    }

    std::optional<AccessibleElement> application(std::int32_t processIdentifier) override
    {
        record("application");
        if (!isRegistered || processIdentifier != m_processIdentifier)
            return std::nullopt;
        return element("application");
    }

    std::optional<std::vector<AccessibleWindow>> windows(const AccessibleElement& application) override
    {
        record("windows");
        const auto* entry = find(application);
        if (!entry)
            return std::nullopt;
        std::vector<AccessibleWindow> result;
        for (const std::string& name : entry->childNames) {
            if (const auto& extents = node(name).extents)
                result.push_back({element(name), *extents});
        }
        return result;
    }

    std::optional<AccessibleRoleInfo> role(const AccessibleElement& element) override
    {
        const auto* entry = find(element);
        return entry ? entry->node.role : std::nullopt;
    }
    std::optional<AccessibleStates> states(const AccessibleElement& element) override
    {
        const auto* entry = find(element);
        return entry ? entry->node.states : std::nullopt;
    }
    std::optional<RootRect> extents(const AccessibleElement& element) override
    {
        const auto* entry = find(element);
        return entry ? entry->node.extents : std::nullopt;
    }
    std::vector<AccessibleFacts> inputFacts(const std::vector<AccessibleElement>& elements) override
    {
        record("inputFacts " + namesOf(elements));
        std::vector<AccessibleFacts> result;
        // An unknown element gets facts with all three values empty instead of being dropped, so
        // the result lines up with the input by index.
        std::ranges::transform(
            elements, std::back_inserter(result), [this](const auto& element) { return facts(element); });
        return result;
    }

    std::vector<std::optional<std::vector<AccessibleElement>>> children(
        const std::vector<AccessibleElement>& elements) override
    {
        record("children " + namesOf(elements));
        std::vector<std::optional<std::vector<AccessibleElement>>> result;
        for (const auto& element : elements) {
            const auto* entry = find(element);
            if (!entry) {
                // An empty optional keeps the results aligned with the input and tells an unknown
                // element from a known one without children, which gets an empty list.
                result.emplace_back();
                continue;
            }
            std::vector<AccessibleElement> children;
            for (const std::string& name : entry->childNames)
                children.push_back(FakeAccessibilityTree::element(name));
            result.emplace_back(std::move(children));
        }
        return result;
    }

    std::vector<AccessibleElement> ancestry(const AccessibleElement& element, int count) override
    {
        std::vector<AccessibleElement> result;
        // The walk starts with the element itself: for "ok" inside window "main", a count of 2
        // gives "ok", "main", and a count of 3 adds "application". It ends early at the root, and
        // an unknown element gives an empty list.
        for (const Entry* entry = find(element); entry && static_cast<int>(result.size()) < count;
             entry = entry->parentName ? &m_elements.at(*entry->parentName) : nullptr)
            result.push_back(FakeAccessibilityTree::element(entry->node.name));
        return result;
    }

    // The deepest element under the point: at each level below the window the first child whose extents
    // hold it; the window itself when none does.
    std::optional<AccessibleElement> elementAt(const AccessibleElement& window, RootPoint point) override
    {
        record("elementAt " + std::to_string(point.x) + "," + std::to_string(point.y));
        const auto* entry = find(window);
        if (!entry)
            return std::nullopt;
        std::string hit = nameOf(window);
        // Only the children's extents are tested, so a point outside the window's own extents can
        // still hit a child. Where siblings overlap, the one listed first wins and the search goes
        // on below it alone.
        while (entry) {
            const auto& names = entry->childNames;
            const auto child = std::find_if(names.begin(), names.end(),
                [&](const std::string& name) { return contains(node(name).extents, point); });
            if (child == names.end())
                break;
            hit = *child;
            entry = &m_elements.at(*child);
        }
        return element(hit);
    }

    std::optional<FocusedAccessibleElement> focusedElement(const AccessibleElement& application) override
    {
        record("focusedElement");
        if (!focused || !find(application))
            return std::nullopt;
        // Climbs from the focused element to the root and answers only if the given application is
        // met on the way. `focused` must name an element of the tree, because at() throws for an
        // unknown name.
        for (std::optional<std::string> name = focused; name; name = m_elements.at(*name).parentName) {
            if (element(*name) == application)
                return FocusedAccessibleElement {element(*focused), facts(element(*focused))};
        }
        return std::nullopt;
    }

    bool grabFocus(const AccessibleElement& element) override
    {
        record("grabFocus " + nameOf(element));
        // Looked up after the hook has run, so onCall can still set refusesFocus for this very
        // attempt.
        const auto* entry = find(element);
        if (!entry || entry->node.refusesFocus)
            return false;
        focused = nameOf(element);
        return true;
    }

    // The calls of one kind ("grabFocus", "elementAt", ...), in order.
    std::vector<std::string> callsOf(const std::string& kind) const
    {
        // The kind is matched as a prefix, since entries may carry arguments: "grabFocus" finds
        // "grabFocus ok". An empty kind returns the whole log.
        std::vector<std::string> result;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(result),
            [&](const std::string& call) { return call.rfind(kind, 0) == 0; });
        return result;
    }

    // The name of the element with the keyboard focus.
    std::optional<std::string> focused;
    // Off: the application is not on the accessibility bus.
    bool isRegistered = true;
    std::vector<std::string> calls;
    // Runs after each logged call, e.g. to move the focused element between polls.
    std::function<void(const std::string&)> onCall;

private:
    // A node in flattened form. Its links are names to be looked up in m_elements, and only the
    // root has no parentName.
    struct Entry {
        Node node;
        std::optional<std::string> parentName;
        std::vector<std::string> childNames;
    };

    void add(Node node, std::optional<std::string> parentName)
    {
        const std::string name = node.name;
        // Taken out before the node is moved into its entry, so that the recursion below still has
        // the children to add.
        std::vector<Node> children = std::move(node.children);
        // This reference must survive the insertions made by the recursion; it does because
        // std::map never relocates its elements.
        Entry& entry = m_elements.insert_or_assign(name, Entry {std::move(node), std::move(parentName), {}})
                           .first->second;
        for (Node& child : children) {
            // The name has to be copied before the next line moves the child away.
            entry.childNames.push_back(child.name);
            add(std::move(child), name);
        }
    }

    // Built from the single reads, which log nothing, so a batch of elements appears as one
    // inputFacts entry.
    AccessibleFacts facts(const AccessibleElement& element)
    {
        return {states(element), role(element), extents(element)};
    }
    static std::string namesOf(const std::vector<AccessibleElement>& elements)
    {
        std::string names;
        for (const auto& element : elements)
            names += (names.empty() ? "" : ",") + nameOf(element);
        return names;
    }

    const Entry* find(const AccessibleElement& element) const
    {
        // Comparing the rebuilt element as a whole also rejects one whose path yields a known name
        // but which differs otherwise.
        const auto found = m_elements.find(nameOf(element));
        return found == m_elements.end() || FakeAccessibilityTree::element(found->first) != element
            ? nullptr
            : &found->second;
    }
    static std::string nameOf(const AccessibleElement& element) { return element.path.mid(1).toStdString(); }
    static bool contains(const std::optional<RootRect>& rect, RootPoint point)
    {
        // The right and bottom edges are exclusive: with x 0 and right() 100, 99 is inside and 100
        // is not, so rectangles that touch share no point. Missing extents hold no point.
        return rect && point.x >= rect->x && point.x < rect->right() && point.y >= rect->y
            && point.y < rect->bottom();
    }
    void record(const std::string& call)
    {
        // Logged first, so the hook finds the call already in `calls`.
        calls.push_back(call);
        if (onCall)
            onCall(call);
    }

    std::int32_t m_processIdentifier;
    std::map<std::string, Entry> m_elements;
};

}  // namespace lumaro::testing
