/*
 * Checks a binding that ties one position of a modifier chord to a getter and a setter. The
 * binding reads the chord through one callback and hands writes to another, and checks its
 * position against the chord's current length each time. The fixture supplies both callbacks.
 */
#include "Settings/SafeModifierBinding.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace lumaro;

namespace {

// A chord held by the test, with a record of every update the binding forwards.
class SafeModifierBindingTest : public ::testing::Test {
protected:
    // Both callbacks refer to the fixture, so a binding sees later changes to chord. A write is
    // just recorded in updates and leaves chord as it was.
    ModifierBinding bind(int index)
    {
        return SafeModifierBinding::make(
            index, [this] { return chord; },
            [this](int position, HotkeyModifier modifier) { updates.emplace_back(position, modifier); });
    }

    ModifierChord chord {HotkeyModifier::option, HotkeyModifier::command};
    std::vector<std::pair<int, HotkeyModifier>> updates;
};

}  // namespace

TEST_F(SafeModifierBindingTest, ReadsAndForwardsWritesInsideTheChord)
{
    const ModifierBinding binding = bind(1);
    EXPECT_EQ(binding.get(), HotkeyModifier::command);

    // Duplicates are for the update operation to reject, not the binding.
    binding.set(HotkeyModifier::option);
    EXPECT_EQ(updates, (decltype(updates) {{1, HotkeyModifier::option}}));
}

TEST_F(SafeModifierBindingTest, PositionOutsideReadsControlAndIgnoresWrites)
{
    // The chord has two entries, so 2 is the first position past its end and -1 lies before its
    // start.
    for (int index : {2, -1}) {
        SCOPED_TRACE(index);
        const ModifierBinding binding = bind(index);
        EXPECT_EQ(binding.get(), HotkeyModifier::control);
        binding.set(HotkeyModifier::shift);
    }
    EXPECT_TRUE(updates.empty());
}

TEST_F(SafeModifierBindingTest, RereadsTheChordOnEveryAccess)
{
    chord = {HotkeyModifier::control, HotkeyModifier::option, HotkeyModifier::shift};
    const ModifierBinding last = bind(2);
    const ModifierBinding first = bind(0);
    EXPECT_EQ(last.get(), HotkeyModifier::shift);

    // The chord shrinks from three entries to two while both bindings live on. Position 2 no
    // longer exists, so last reads control and its write is dropped; position 0 still works, which
    // leaves one recorded update.
    chord = {HotkeyModifier::command, HotkeyModifier::option};
    EXPECT_EQ(last.get(), HotkeyModifier::control);
    EXPECT_EQ(first.get(), HotkeyModifier::command);
    last.set(HotkeyModifier::control);
    first.set(HotkeyModifier::shift);
    EXPECT_EQ(updates, (decltype(updates) {{0, HotkeyModifier::shift}}));
}
