/*
 * Pins down two separate stages for the finder's settings: decoding, which takes stored JSON
 * literally or throws, and normalizing, which repairs values that decoded well but cannot be used.
 * A caller that needs usable settings has to normalize after decoding, since decoding leaves bad
 * chords and entries in place. Encoding and lookup by letter are checked on settings built by
 * hand.
 */
#include "Settings/AppFinderSettings.h"

#include "Models/JsonCoding.h"
#include "Settings/ShortcutText.h"
#include "support/Hotkeys.h"

#include <QJsonArray>

#include <functional>

#include <gtest/gtest.h>

using namespace lumaro;
using namespace lumaro::testing::modifiers;

namespace {

PreferredApplication app(const char* bundleIdentifier, const char* name)
{
    return {QString::fromUtf8(bundleIdentifier), QString::fromUtf8(name)};
}

// A complete and valid object that the failure cases start from. Every key and both fields of the
// application are present, so removing or replacing one value is the sole reason for a failure.
QJsonObject storedSettings()
{
    return json::parseObject(R"({"isEnabled": true, "modifiers": ["control", "option"],
        "preferredApplications": {"B": {"bundleIdentifier": "org.example.browser", "name": "Browser"}}})");
}

}  // namespace

TEST(AppFinderSettingsTest, DefaultsAreOnWithTheThreeModifierChordAndNoApplications)
{
    const AppFinderSettings settings = AppFinderSettings::defaults();
    EXPECT_TRUE(settings.isEnabled);
    EXPECT_EQ(settings.modifiers, (ModifierChord {control, option, command}));
    EXPECT_TRUE(settings.preferredApplications.empty());
}

TEST(AppFinderSettingsTest, NormalizingKeepsOnlyValidEntriesUnderUpperCaseLetters)
{
    AppFinderSettings settings;
    settings.preferredApplications = {
        {"a", app("org.example.atlas", "Atlas")},
        {"AB", app("org.example.ab", "AB")},
        {"1", app("org.example.one", "One")},
        {"\u00C9", app("org.example.emile", "\u00C9mile")},
        {"b", app("org.example.browser", "Browser")},
        {"C", app("", "Calendar")},
        {"D", app("org.example.draw", "")},
        {"E", app("org.example.blank", " ")},
    };
    const std::map<QString, PreferredApplication> expected = {
        {"A", app("org.example.atlas", "Atlas")},
        {"B", app("org.example.browser", "Browser")},
        {"E", app("org.example.blank", " ")},
    };
    EXPECT_EQ(settings.normalized().preferredApplications, expected);
}

TEST(AppFinderSettingsTest, NormalizingKeepsTheUpperCaseEntryWhenBothCasesOfALetterExist)
{
    AppFinderSettings settings;
    // The map sorts M before m, so a loop that writes each entry under its upper-case key would
    // let the lower-case one overwrite it. The upper-case entry has to win regardless of that
    // order.
    settings.preferredApplications = {
        {"m", app("org.example.lower", "Mail")},
        {"M", app("org.example.upper", "Maps")},
    };
    const auto normalized = settings.normalized().preferredApplications;
    ASSERT_EQ(normalized.size(), 1u);
    EXPECT_EQ(normalized.at("M"), app("org.example.upper", "Maps"));
}

TEST(AppFinderSettingsTest, NormalizingTurnsTheFinderOnAndRepairsInvalidChords)
{
    const struct {
        ModifierChord stored;
        ModifierChord normalized;
    } cases[] = {
        {{option, command}, {option, command}},
        {{command, shift, option}, {command, shift, option}},
        {{control}, AppFinderSettings::defaultModifiers},
        {{}, AppFinderSettings::defaultModifiers},
        {{control, control}, AppFinderSettings::defaultModifiers},
        {{control, option, shift, command}, AppFinderSettings::defaultModifiers},
    };
    // A chord is kept, in its stored order, when it has two or three different modifiers. One,
    // none, a repeated one or all four give the default chord, so {control, control} does not pass
    // as two.
    for (const auto& test : cases) {
        SCOPED_TRACE(ShortcutText::chord(test.stored, {}).toStdString());
        AppFinderSettings settings;
        // Starts from false because normalizing switches the finder on whatever was stored, for
        // valid and invalid chords alike.
        settings.isEnabled = false;
        settings.modifiers = test.stored;
        const AppFinderSettings normalized = settings.normalized();
        EXPECT_EQ(normalized.modifiers, test.normalized);
        EXPECT_TRUE(normalized.isEnabled);
    }
}

TEST(AppFinderSettingsTest, LooksUpEitherCaseOfALetter)
{
    AppFinderSettings settings;
    settings.preferredApplications = {{"Q", app("org.example.quill", "Quill")}};
    EXPECT_EQ(settings.preferredApplication(QChar(u'q')), app("org.example.quill", "Quill"));
    EXPECT_EQ(settings.preferredApplication(QChar(u'Q')), app("org.example.quill", "Quill"));
    // A letter without an entry gives an empty optional and not an application with empty fields.
    EXPECT_EQ(settings.preferredApplication(QChar(u'x')), std::nullopt);
}

TEST(AppFinderSettingsTest, EncodesEveryKeyAndDecodesItBack)
{
    AppFinderSettings settings;
    // Shift comes before control here on purpose: JSON arrays compare in order, so the test fails
    // if encoding sorts the chord.
    settings.modifiers = {shift, control};
    settings.preferredApplications = {{"B", app("org.example.browser", "Browser")}};
    const QJsonObject expected {
        {"isEnabled", true},
        {"modifiers", QJsonArray {"shift", "control"}},
        {"preferredApplications",
            QJsonObject {
                {"B", QJsonObject {{"bundleIdentifier", "org.example.browser"}, {"name", "Browser"}}}}},
    };
    EXPECT_EQ(settings.toJson(), expected);
    EXPECT_EQ(AppFinderSettings::fromJson(expected), settings);
}

TEST(AppFinderSettingsTest, DecodingDoesNotNormalize)
{
    // Each value here is one that normalized() would change: the finder is off, the chord has one
    // modifier, the key is lower case and the bundle identifier is empty. All of them must come
    // through decoding untouched.
    const QJsonObject stored = json::parseObject(R"({"isEnabled": false, "modifiers": ["shift"],
        "preferredApplications": {"b": {"bundleIdentifier": "", "name": "Browser"}}})");
    const AppFinderSettings settings = AppFinderSettings::fromJson(stored);
    EXPECT_FALSE(settings.isEnabled);
    EXPECT_EQ(settings.modifiers, ModifierChord {shift});
    EXPECT_EQ(settings.preferredApplications.at("b"), app("", "Browser"));
}

TEST(AppFinderSettingsTest, DecodingFailsAsAWholeOnAMissingOrInvalidValue)
{
    // A missing key and a null are both errors, with no fallback to the defaults. Values are not
    // converted either, so the text "true" is no boolean, and one unknown modifier or one bad
    // application rejects the whole object although the rest is valid.
    const struct {
        const char* description;
        std::function<void(QJsonObject&)> spoil;
    } cases[] = {
        {"no isEnabled", [](QJsonObject& o) { o.remove("isEnabled"); }},
        {"no modifiers", [](QJsonObject& o) { o.remove("modifiers"); }},
        {"no applications", [](QJsonObject& o) { o.remove("preferredApplications"); }},
        {"null isEnabled", [](QJsonObject& o) { o["isEnabled"] = QJsonValue::Null; }},
        {"null applications", [](QJsonObject& o) { o["preferredApplications"] = QJsonValue::Null; }},
        {"unknown modifier",
            [](QJsonObject& o) {
                o["modifiers"] = QJsonArray {"control", "hyper"};
            }},
        {"text isEnabled", [](QJsonObject& o) { o["isEnabled"] = "true"; }},
        {"null application",
            [](QJsonObject& o) {
                o["preferredApplications"] = QJsonObject {{"B", QJsonValue::Null}};
            }},
        {"application without name",
            [](QJsonObject& o) {
                o["preferredApplications"] = QJsonObject {{"B", QJsonObject {{"bundleIdentifier", "org.x"}}}};
            }},
    };
    // Proves that the starting object decodes, so that a throw below comes from the spoiled value.
    ASSERT_NO_THROW(AppFinderSettings::fromJson(storedSettings()));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.description);
        // A fresh copy for each case, because spoil() changes the object in place and faults would
        // otherwise add up.
        QJsonObject stored = storedSettings();
        test.spoil(stored);
        EXPECT_THROW(AppFinderSettings::fromJson(stored), json::DecodingError);
    }
}
