/*
 * Checks the three modifier chords of the hotkey settings, one each for screen ID, screen switch
 * and overlay, from defaults through normalization to JSON and back. Reading takes a group's own
 * key first, then the shared older key, then the default, and replaces a chord of unsuitable
 * length or with repeats by the default. Text that names no modifier, or a value of the wrong
 * type, makes the whole read throw instead.
 */
#include "Settings/HotkeySettings.h"
#include "Models/JsonCoding.h"
#include "support/Hotkeys.h"
#include "support/Json.h"

#include <gtest/gtest.h>

using namespace lumaro;
using namespace lumaro::testing::modifiers;
using lumaro::testing::decode;

namespace {

// Fills the groups in the order screen ID, screen switch, overlay with one chord, for results
// where all of them must agree.
HotkeySettings allGroups(const ModifierChord& chord)
{
    return {chord, chord, chord};
}

}  // namespace

TEST(HotkeySettingsTest, DefaultsShareControlCommand)
{
    EXPECT_EQ(HotkeySettings::defaultModifiers, (ModifierChord {control, command}));
    EXPECT_EQ(HotkeySettings(), allGroups({control, command}));
}

TEST(HotkeySettingsTest, GroupsHaveRawValuesAndSelectTheirChord)
{
    // Each group gets a different chord, so a lookup that returned a neighbour's chord would show.
    const HotkeySettings settings {{option, shift}, {shift, command}, {command, option}};
    const struct {
        HotkeyGroup group;
        const char* raw;
        ModifierChord chord;
    } cases[] = {
        {HotkeyGroup::screenID, "screenID", {option, shift}},
        {HotkeyGroup::screenSwitch, "screenSwitch", {shift, command}},
        {HotkeyGroup::overlay, "overlay", {command, option}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.raw);
        EXPECT_EQ(rawValue(entry.group), entry.raw);
        EXPECT_EQ(hotkeyGroupFromRawValue(entry.raw), entry.group);
        EXPECT_EQ(settings.modifiers(entry.group), entry.chord);
    }
    // Raw values are matched with their case: a capital S at the start gives no group.
    EXPECT_EQ(hotkeyGroupFromRawValue("ScreenID"), std::nullopt);
}

TEST(HotkeySettingsTest, NormalizationKeepsOnlyTwoDistinctModifiers)
{
    // A chord that does not hold exactly two different modifiers is replaced as a whole, not
    // trimmed: control, option, shift becomes control, command and not control, option. The order
    // of a valid pair is left alone.
    const struct {
        const char* name;
        ModifierChord chord;
        ModifierChord expected;
    } cases[] = {
        {"empty", {}, {control, command}},
        {"one entry", {command}, {control, command}},
        {"repeated", {control, control}, {control, command}},
        {"three entries", {control, option, shift}, {control, command}},
        {"reversed order stays", {option, control}, {option, control}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(allGroups(entry.chord).normalized(), allGroups(entry.expected));
    }
    // Each group is repaired by itself; the valid shift, option in the middle stays while its
    // neighbours fall back to the default.
    const HotkeySettings mixed {{control, option, shift}, {shift, option}, {}};
    EXPECT_EQ(mixed.normalized(), (HotkeySettings {{control, command}, {shift, option}, {control, command}}));
}

TEST(HotkeySettingsTest, DecodingFallsBackToLegacyChordThenDefault)
{
    // A null counts like a missing key. In the fourth row only screen ID has its own chord, so the
    // other two take shift, command from the older key. A chord of three entries, or control
    // twice, decodes without an error and ends as the default.
    const struct {
        const char* json;
        HotkeySettings expected;
    } cases[] = {
        {R"({})", HotkeySettings()},
        {R"({"screenIDModifiers":null,"screenSwitchModifiers":null,"overlayModifiers":null,"modifiers":null})",
            HotkeySettings()},
        {R"({"modifiers":["option","shift"]})", allGroups({option, shift})},
        {R"({"screenIDModifiers":["control","option"],"modifiers":["shift","command"]})",
            {{control, option}, {shift, command}, {shift, command}}},
        {R"({"overlayModifiers":["command","option"],"unknown":1})",
            {{control, command}, {control, command}, {command, option}}},
        {R"({"screenIDModifiers":["control","option","command"],"screenSwitchModifiers":["shift","option"]})",
            {{control, command}, {shift, option}, {control, command}}},
        {R"({"modifiers":["control","control"]})", HotkeySettings()},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.json);
        EXPECT_EQ(decode<HotkeySettings>(entry.json), entry.expected);
    }
}

TEST(HotkeySettingsTest, DecodingFailsAsAWholeOnAMalformedKey)
{
    // Valid parts do not rescue the rest: the first row has a good overlay chord and still throws.
    // In the last row screen ID is fine, but the other groups need the older key, where the
    // capitalized name matches no modifier.
    for (const char* json : {
             R"({"screenIDModifiers":["control","hyper"],"overlayModifiers":["option","shift"]})",
             R"({"screenSwitchModifiers":"control"})",
             R"({"overlayModifiers":[1,2]})",
             R"({"screenIDModifiers":["option","shift"],"modifiers":["Control","shift"]})",
         }) {
        SCOPED_TRACE(json);
        EXPECT_THROW(decode<HotkeySettings>(json), json::DecodingError);
    }
}

TEST(HotkeySettingsTest, EncodingWritesTheThreeGroupKeysOnly)
{
    // Starts from the older key alone to show that it spreads to the three group keys and is not
    // written again.
    const QJsonObject encoded = decode<HotkeySettings>(R"({"modifiers":["option","shift"]})").toJson();
    // QJsonObject returns its keys sorted, so this list is alphabetical and not in group order.
    EXPECT_EQ(
        encoded.keys(), (QStringList {"overlayModifiers", "screenIDModifiers", "screenSwitchModifiers"}));
    EXPECT_EQ(encoded.value("screenIDModifiers"), QJsonArray({"option", "shift"}));

    // Three different valid chords, one with command before control, so that mixed up groups or a
    // changed modifier order would break the round trip.
    const HotkeySettings settings {{command, control}, {option, shift}, {shift, command}};
    EXPECT_EQ(HotkeySettings::fromJson(settings.toJson()), settings);
}
