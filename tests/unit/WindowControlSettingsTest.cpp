/*
 * Checks the window control settings record through its defaults, its normalization and its JSON
 * form. Most checks compare whole records, so an unexpected change in a neighbouring field fails
 * them too. The default record doubles as the fallback: normalization puts default chords in place
 * of invalid ones, and decoding ends in the same normalized state.
 */
#include "Settings/WindowControlSettings.h"
#include "Models/JsonCoding.h"
#include "support/Hotkeys.h"
#include "support/Json.h"

#include <gtest/gtest.h>

using namespace lumaro;
using namespace lumaro::testing::modifiers;
using lumaro::testing::decode;

namespace {

// Takes the chords in the order tiling, maximize, minimize; the three switches keep their
// defaults.
WindowControlSettings withChords(ModifierChord tiling, ModifierChord maximize, ModifierChord minimize)
{
    WindowControlSettings settings;
    settings.tilingModifiers = std::move(tiling);
    settings.maximizeModifiers = std::move(maximize);
    settings.minimizeModifiers = std::move(minimize);
    return settings;
}

}  // namespace

TEST(WindowControlSettingsTest, DefaultRecord)
{
    const WindowControlSettings settings;
    EXPECT_TRUE(settings.isEnabled);
    EXPECT_TRUE(settings.isTilingEnabled);
    EXPECT_TRUE(settings.showsMoveFeedback);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(settings.tilingModifiers, (ModifierChord {control, option}));
    EXPECT_EQ(settings.maximizeModifiers, (ModifierChord {option, command}));
    EXPECT_EQ(settings.minimizeModifiers, ModifierChord {command});
}

// The three chords differ, so a lookup that picks the wrong field cannot pass by chance.
TEST(WindowControlSettingsTest, StateShortcutSelectsItsChord)
{
    WindowControlSettings settings = withChords({control, option}, {shift}, {control, command});
    EXPECT_EQ(settings.modifiers(WindowStateShortcut::maximize), ModifierChord {shift});
    EXPECT_EQ(settings.modifiers(WindowStateShortcut::minimize), (ModifierChord {control, command}));

    // The accessor returns a reference on a mutable record, so this assignment changes the stored
    // minimize chord and leaves maximize alone.
    settings.modifiers(WindowStateShortcut::minimize) = {option};
    EXPECT_EQ(settings.minimizeModifiers, ModifierChord {option});
    EXPECT_EQ(settings.maximizeModifiers, ModifierChord {shift});
}

// A chord is judged as a unit. Tiling is rejected with one or four keys or with a repeated key,
// and a three-key chord passes. For example, {shift, shift} becomes the default {control, option}
// and is not reduced to {shift}.
TEST(WindowControlSettingsTest, NormalizationReplacesInvalidChordsWholeAndTurnsSwitchesOn)
{
    // Each invalid row spoils one chord and gives the other two their default values, which is why
    // the expected result is the complete default record.
    const struct {
        const char* name;
        WindowControlSettings input;
        WindowControlSettings expected;
    } cases[] = {
        {"tiling of one", withChords({control}, {option, command}, {command}), WindowControlSettings()},
        {"tiling of four", withChords({control, option, shift, command}, {option, command}, {command}),
            WindowControlSettings()},
        {"tiling repeated", withChords({shift, shift}, {option, command}, {command}),
            WindowControlSettings()},
        {"valid chords stay", withChords({command, shift, option}, {control, option, shift}, {shift}),
            withChords({command, shift, option}, {control, option, shift}, {shift})},
        {"maximize empty", withChords({control, option}, {}, {command}), WindowControlSettings()},
        {"maximize of four", withChords({control, option}, {control, option, shift, command}, {command}),
            WindowControlSettings()},
        {"minimize repeated is replaced, not deduplicated",
            withChords({control, option}, {option, command}, {control, control}), WindowControlSettings()},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.input.normalized(), entry.expected);
    }

    // The two enabling switches are forced back on, while the feedback switch is a real choice and
    // stays off.
    WindowControlSettings switches;
    switches.isEnabled = false;
    switches.isTilingEnabled = false;
    switches.showsMoveFeedback = false;
    const WindowControlSettings normalized = switches.normalized();
    EXPECT_TRUE(normalized.isEnabled);
    EXPECT_TRUE(normalized.isTilingEnabled);
    EXPECT_FALSE(normalized.showsMoveFeedback);
}

// A null value counts as a missing key. Decoding also normalizes: false for isEnabled comes back
// as true, and chords that are well formed but invalid, such as a lone "shift" for tiling, become
// defaults.
TEST(WindowControlSettingsTest, DecodingDefaultsEachMissingKey)
{
    WindowControlSettings quiet;
    quiet.showsMoveFeedback = false;
    const struct {
        const char* json;
        WindowControlSettings expected;
    } cases[] = {
        {R"({})", WindowControlSettings()},
        {R"({"isEnabled":null,"tilingModifiers":null,"minimizeModifiers":null})", WindowControlSettings()},
        {R"({"showsMoveFeedback":false})", quiet},
        {R"({"isEnabled":false,"isTilingEnabled":false})", WindowControlSettings()},
        {R"({"tilingModifiers":["command","shift"],"minimizeModifiers":["control","shift"]})",
            withChords({command, shift}, {option, command}, {control, shift})},
        {R"({"tilingModifiers":["shift"],"maximizeModifiers":[],"minimizeModifiers":["control","control"]})",
            WindowControlSettings()},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.json);
        EXPECT_EQ(decode<WindowControlSettings>(entry.json), entry.expected);
    }
}

// A wrong JSON type or an unknown modifier name throws, unlike a chord with a bad number of keys,
// which is replaced. Nothing is converted: the text "true" and the number 0 are not booleans. The
// first row has a valid key beside the bad one, and still no record results.
TEST(WindowControlSettingsTest, DecodingFailsAsAWholeOnAMalformedKey)
{
    for (const char* json : {
             R"({"showsMoveFeedback":true,"maximizeModifiers":["option","meta"]})",
             R"({"isEnabled":"true"})",
             R"({"showsMoveFeedback":0})",
             R"({"tilingModifiers":"control"})",
         }) {
        SCOPED_TRACE(json);
        EXPECT_THROW(decode<WindowControlSettings>(json), json::DecodingError);
    }
}

TEST(WindowControlSettingsTest, EncodingWritesAllSixKeys)
{
    // Decoding has already normalized the record, so isEnabled is written as true although the
    // input said false.
    const QJsonObject encoded
        = decode<WindowControlSettings>(R"({"isEnabled":false,"showsMoveFeedback":false})").toJson();
    EXPECT_EQ(encoded.value("isEnabled"), QJsonValue(true));
    EXPECT_EQ(encoded.value("isTilingEnabled"), QJsonValue(true));
    EXPECT_EQ(encoded.value("showsMoveFeedback"), QJsonValue(false));
    EXPECT_EQ(encoded.value("tilingModifiers"), QJsonArray({"control", "option"}));
    EXPECT_EQ(encoded.value("maximizeModifiers"), QJsonArray({"option", "command"}));
    EXPECT_EQ(encoded.value("minimizeModifiers"), QJsonArray({"command"}));
    // With the six keys checked above, the size shows that no further key is written.
    EXPECT_EQ(encoded.size(), 6);

    // All three chords are valid and differ from the defaults, so the round trip cannot succeed by
    // falling back to them.
    const WindowControlSettings settings = withChords({shift, control, option}, {command, option}, {shift});
    EXPECT_EQ(WindowControlSettings::fromJson(settings.toJson()), settings);
}
