/*
 * Checks how raw AT-SPI data becomes the values the focus search works with. State words pass
 * through AtSpiStateSet and come out as the enabled, hidden and focused flags. A role number
 * passes through accessibleRoleFromAtSpi together with a state set, because the editable state
 * decides whether a text role counts as an input field.
 */
#include "Platform/AtSpi/AtSpiAccessibilityTree.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace lumaro;

namespace {

// Packs the states into one 32-bit word, where the state numbered n sets bit n. It therefore works
// only for states numbered below 32; an empty list gives the word 0.
AtSpiStateSet stateSet(std::initializer_list<AtSpiState> states)
{
    std::uint32_t word = 0;
    for (const auto state : states)
        word |= 1u << static_cast<int>(state);
    return AtSpiStateSet({word});
}

}  // namespace

TEST(AtSpiStateSetTest, decodesTheStatesTheFocusSearchReads)
{
    struct Case {
        const char* name;
        QList<std::uint32_t> words;
        AccessibleStates expected;
    };
    // The scroll bar's 16777472 is 2^24 + 2^8, the sensitive and enabled bits, so it is enabled
    // yet hidden. With no words at all every flag reads as clear, and an object that is not known
    // to be shown counts as hidden.
    const Case cases[] = {
        // As read from a Qt application: a focused line edit and a scroll bar that is not shown.
        {"focused line edit", {1124080000u, 0u}, {.isEnabled = true, .isHidden = false, .isFocused = true}},
        {"hidden scroll bar", {16777472u, 0u}, {.isEnabled = true, .isHidden = true, .isFocused = false}},
        {"nothing set", {}, {.isEnabled = false, .isHidden = true, .isFocused = false}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(AtSpiStateSet(test.words).accessibleStates(), test.expected);
    }
}

TEST(AtSpiStateSetTest, enabledTakesEitherFlagAndShownNeedsBoth)
{
    using enum AtSpiState;
    EXPECT_TRUE(stateSet({sensitive}).accessibleStates().isEnabled);
    EXPECT_TRUE(stateSet({enabled}).accessibleStates().isEnabled);
    // One of the two states is not enough: in AT-SPI an object can be visible in itself while it
    // is not showing on the screen.
    EXPECT_TRUE(stateSet({showing}).accessibleStates().isHidden);
    EXPECT_TRUE(stateSet({visible}).accessibleStates().isHidden);
    EXPECT_FALSE(stateSet({showing, visible}).accessibleStates().isHidden);
}

TEST(AtSpiRoleMappingTest, mapsRolesToTheFocusSearchsRoles)
{
    using enum AtSpiState;
    const auto none = stateSet({});
    const auto editableSet = stateSet({editable});
    const auto multiLineSet = stateSet({editable, multiLine});
    // The one expected value with a subrole; the other rows leave it at its default, so a password
    // field cannot pass for a plain text field.
    const AccessibleRoleInfo secure {AccessibleRole::textField, AccessibleSubrole::secureTextField};
    struct Case {
        const char* name;
        std::uint32_t role;
        AtSpiStateSet states;
        AccessibleRoleInfo expected;
    };
    // Role 61 has three results: a text field when editable, a text area when also multi-line, and
    // other when read-only. A terminal becomes a text area without the multi-line state. Being
    // editable does not turn a push button into an input, and an unknown number such as 500 falls
    // back to other instead of failing.
    const Case cases[] = {
        {"editable text", 61, editableSet, {AccessibleRole::textField}},
        {"editable multi-line text", 61, multiLineSet, {AccessibleRole::textArea}},
        {"read-only text", 61, none, {AccessibleRole::other}},
        {"editable entry", 79, editableSet, {AccessibleRole::textField}},
        {"editable password text", 40, editableSet, secure},
        {"editable combo box", 11, editableSet, {AccessibleRole::comboBox}},
        {"combo box that only picks", 11, none, {AccessibleRole::other}},
        {"editable spin button", 52, editableSet, {AccessibleRole::textField}},
        {"editable terminal", 60, editableSet, {AccessibleRole::textArea}},
        {"push button marked editable", 43, editableSet, {AccessibleRole::other}},
        {"application", 75, none, {AccessibleRole::application}},
        {"frame", 23, none, {AccessibleRole::window}},
        {"dialog", 16, none, {AccessibleRole::window}},
        {"window", 69, none, {AccessibleRole::window}},
        {"filler", 20, none, {AccessibleRole::group}},
        {"panel", 39, none, {AccessibleRole::group}},
        {"section", 85, none, {AccessibleRole::group}},
        {"grouping", 99, none, {AccessibleRole::group}},
        {"internal frame", 28, none, {AccessibleRole::group}},
        {"root pane", 46, none, {AccessibleRole::group}},
        {"layered pane", 30, none, {AccessibleRole::group}},
        {"scroll pane", 49, none, {AccessibleRole::scrollArea}},
        {"viewport", 68, none, {AccessibleRole::scrollArea}},
        {"split pane", 53, none, {AccessibleRole::splitGroup}},
        {"tool bar", 63, none, {AccessibleRole::toolbar}},
        {"document frame", 82, none, {AccessibleRole::webArea}},
        {"document text", 94, none, {AccessibleRole::webArea}},
        {"document web", 95, none, {AccessibleRole::webArea}},
        {"push button", 43, none, {AccessibleRole::other}},
        {"a role from a newer AT-SPI", 500, none, {AccessibleRole::other}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(accessibleRoleFromAtSpi(test.role, test.states), test.expected);
    }
}
