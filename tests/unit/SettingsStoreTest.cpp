/*
 * Checks how the settings store loads values, publishes changes through signals and writes them
 * back, including what happens to values it cannot read and to writes that fail. Most tests run on
 * an in-memory fake that records written keys and can be told to fail; a few use real JSON files
 * in a temporary directory to see what survives a restart. Stored values are seeded before the
 * store is constructed, because it loads them then. Where writes are counted after seeding, the
 * record of written keys is cleared in between.
 */
#include "Settings/SettingsStore.h"

#include "Models/JsonCoding.h"
#include "Platform/JsonSettingsFormat.h"
#include "Settings/ShortcutText.h"
#include "fakes/FakeUserDefaults.h"
#include "fakes/FileSizeLimit.h"
#include "fakes/TestFiles.h"
#include "support/Hotkeys.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumaro;
using namespace lumaro::testing::modifiers;
using lumaro::testing::FakeUserDefaults;
using lumaro::testing::FileSizeLimit;
using lumaro::testing::putFile;

namespace {

QByteArray jsonData(const char* text)
{
    return QByteArray(text);
}

// Reads past the store straight from the defaults, so a test sees the persisted form and not the
// value held in memory. A missing key is parsed as empty data.
QJsonObject storedObject(const UserDefaults& defaults, const QString& key)
{
    return json::parseObject(defaults.data(key).value_or(QByteArray()));
}

}  // namespace

TEST(SettingsStoreTest, EmptyDefaultsLoadEveryDefaultAndWriteNothing)
{
    FakeUserDefaults defaults;
    const SettingsStore store(defaults);

    EXPECT_EQ(store.appearance(), AppearanceMode::system);
    EXPECT_EQ(store.language(), AppLanguage::system);
    EXPECT_TRUE(store.displayPreferences().empty());
    EXPECT_EQ(store.hotkeySettings(), HotkeySettings {});
    EXPECT_EQ(store.appFinderSettings(), AppFinderSettings::defaults());
    EXPECT_EQ(store.windowControlSettings(), WindowControlSettings {});
    EXPECT_TRUE(store.hideDockIcon());
    EXPECT_TRUE(store.showMenuBarIcon());
    // Falling back to a default must not persist it, so merely starting up leaves the stored
    // settings untouched.
    EXPECT_TRUE(defaults.writtenKeys.isEmpty());
}

TEST(SettingsStoreTest, IconSwitchesNeverLoadBothHidden)
{
    // The stored values are variants so that a row can hold text where a boolean belongs. The last
    // field lists the keys that loading itself is expected to write.
    struct Case {
        QVariant storedHide;
        QVariant storedShow;
        bool hide;
        bool show;
        QStringList written;
    };
    // Text such as "false" is not converted: it counts as unreadable and the default, true,
    // applies. In the third row hiding therefore loads as true, which together with a stored false
    // for the menu bar icon would hide both, so that icon is turned on and the repair is written.
    // In the fourth row "no" gives true for the menu bar icon, nothing conflicts and nothing is
    // written.
    const Case cases[] = {
        {true, false, true, true, {QStringLiteral("showMenuBarIcon")}},
        {false, false, false, false, {}},
        {QStringLiteral("false"), false, true, true, {QStringLiteral("showMenuBarIcon")}},
        {false, QStringLiteral("no"), false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedHide.toString().toStdString() + "/" + c.storedShow.toString().toStdString());
        FakeUserDefaults defaults;
        defaults.setObject(QStringLiteral("hideDockIcon"), c.storedHide);
        defaults.setObject(QStringLiteral("showMenuBarIcon"), c.storedShow);
        // Without this, the seeding above could be taken for writes made by the store while
        // loading.
        defaults.writtenKeys.clear();

        const SettingsStore store(defaults);
        EXPECT_EQ(store.hideDockIcon(), c.hide);
        EXPECT_EQ(store.showMenuBarIcon(), c.show);
        EXPECT_EQ(defaults.writtenKeys, c.written);
        if (!c.written.isEmpty()) {
            EXPECT_EQ(defaults.boolean(QStringLiteral("showMenuBarIcon")), true);
        }
    }
}

TEST(SettingsStoreTest, TextSettingsMatchRawValuesExactly)
{
    FakeUserDefaults defaults;
    // Matching is case-sensitive: "Dark" is not the raw value "dark", so the appearance falls back
    // to system, while "korean" matches exactly and is used.
    defaults.setString(QStringLiteral("appearance"), QStringLiteral("Dark"));
    defaults.setString(QStringLiteral("language"), QStringLiteral("korean"));
    const SettingsStore store(defaults);
    EXPECT_EQ(store.appearance(), AppearanceMode::system);
    EXPECT_EQ(store.language(), AppLanguage::korean);
}

// Damage is contained at different levels. An unusable modifier list is replaced alone, a missing
// required field discards its whole object, and a missing optional field gets its own default. In
// no case are the neighbouring settings affected.
TEST(SettingsStoreTest, EachStructuredSettingFallsBackOnItsOwn)
{
    FakeUserDefaults defaults;
    // The three modifiers for the screen ID are not accepted and become control and command, while
    // the two for switching screens in the same object are kept.
    const QByteArray hotkeys = jsonData(R"({"screenIDModifiers":["control","option","shift"],)"
                                        R"("screenSwitchModifiers":["option","shift"]})");
    defaults.setData(QStringLiteral("hotkeySettings"), hotkeys);
    defaults.setData(QStringLiteral("appFinderSettings"),
        jsonData(R"({"modifiers":["control","option"],"preferredApplications":{}})"));
    defaults.setData(QStringLiteral("windowControlSettings"),
        jsonData(R"({"showsMoveFeedback":false,"tilingModifiers":["command","shift"]})"));
    defaults.writtenKeys.clear();

    const SettingsStore store(defaults);

    EXPECT_EQ(store.hotkeySettings().screenIDModifiers, (ModifierChord {control, command}));
    EXPECT_EQ(store.hotkeySettings().screenSwitchModifiers, (ModifierChord {option, shift}));
    EXPECT_EQ(store.appFinderSettings(), AppFinderSettings::defaults()) << "isEnabled is required";
    EXPECT_FALSE(store.windowControlSettings().showsMoveFeedback);
    EXPECT_EQ(store.windowControlSettings().tilingModifiers, (ModifierChord {command, shift}));
    EXPECT_EQ(
        store.windowControlSettings().maximizeModifiers, WindowControlSettings::defaultMaximizeModifiers);
    // The fallbacks live in memory only. The stored bytes stay exactly as they were, so loading
    // loses nothing that was saved.
    EXPECT_TRUE(defaults.writtenKeys.isEmpty());
    EXPECT_EQ(defaults.data(QStringLiteral("hotkeySettings")), hotkeys);
}

TEST(SettingsStoreTest, ReplacingAModifierKeepsTheChordFreeOfRepeats)
{
    // The flag tells whether the call counts as an assignment, which means one signal and one
    // write, even when the resulting chord is the same as before.
    struct Case {
        int position;
        HotkeyModifier modifier;
        ModifierChord expected;
        bool assigns;
    };
    // Starting from control and command, putting control at position 1 would repeat it, so the
    // call is refused. Putting option at position 0 gives option and command. Positions 2 and -1
    // lie outside the two-key chord and are ignored.
    const Case cases[] = {
        {1, control, {control, command}, false},
        {0, option, {option, command}, true},
        {0, control, {control, command}, true},  // unchanged but assigned again
        {2, option, {control, command}, false},
        {-1, option, {control, command}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        FakeUserDefaults defaults;
        SettingsStore store(defaults);
        // The spy is attached before the call and the store is new in each round, so the count
        // belongs to that one call.
        QSignalSpy published(&store, &SettingsStore::hotkeySettingsChanged);

        store.setHotkeyModifier(HotkeyGroup::screenID, c.position, c.modifier);

        EXPECT_EQ(store.hotkeySettings().screenIDModifiers, c.expected);
        EXPECT_EQ(published.count(), c.assigns ? 1 : 0);
        EXPECT_EQ(defaults.writtenKeys.contains(QStringLiteral("hotkeySettings")), c.assigns);
    }
}

TEST(SettingsStoreTest, AppFinderChordGrowsFromItsOwnDefaultOrder)
{
    struct Case {
        ModifierChord start;
        int count;
        ModifierChord expected;
    };
    // Growing appends the first modifier missing from an order in which control comes first:
    // option and command gain control, whereas control and option gain command. The existing order
    // is kept, not sorted. Shrinking drops the last one, and counts of 1 or 4 leave the chord
    // alone.
    const Case cases[] = {
        {{option, command}, 3, {option, command, control}},
        {{control, option}, 3, {control, option, command}},
        {{shift, command}, 3, {shift, command, control}},
        {{control, option, command}, 2, {control, option}},
        {{control, option, command}, 4, {control, option, command}},
        {{control, option, command}, 1, {control, option, command}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ShortcutText::chord(c.start, {}).toStdString() + " -> " + std::to_string(c.count));
        FakeUserDefaults defaults;
        SettingsStore store(defaults);
        AppFinderSettings settings = store.appFinderSettings();
        // The starting chord goes in through the whole settings object, because the count setter
        // works from whatever chord is current.
        settings.modifiers = c.start;
        store.setAppFinderSettings(settings);

        store.setAppFinderModifierCount(c.count);
        EXPECT_EQ(store.appFinderSettings().modifiers, c.expected);
    }
}

// Window chords may shrink to a single modifier, unlike the app finder's chord, but not to none.
TEST(SettingsStoreTest, WindowChordsGrowInModifierOrderAndShrinkFromTheEnd)
{
    FakeUserDefaults defaults;
    SettingsStore store(defaults);

    store.setWindowTilingModifierCount(3);
    EXPECT_EQ(store.windowControlSettings().tilingModifiers, (ModifierChord {control, option, shift}));

    store.setWindowStateModifierCount(3, WindowStateShortcut::maximize);
    EXPECT_EQ(store.windowControlSettings().maximizeModifiers, (ModifierChord {option, command, control}));

    store.setWindowStateModifierCount(2, WindowStateShortcut::minimize);
    EXPECT_EQ(store.windowControlSettings().minimizeModifiers, (ModifierChord {command, control}));
    // Replacing position 0 turns command and control into shift and control. Shrinking to one then
    // drops control from the end and leaves shift.
    store.setWindowStateModifier(0, shift, WindowStateShortcut::minimize);
    store.setWindowStateModifierCount(1, WindowStateShortcut::minimize);
    EXPECT_EQ(store.windowControlSettings().minimizeModifiers, (ModifierChord {shift}));

    // Attached only now, so the changes above are not counted. A count of 0 is refused, tiling
    // already has three modifiers and feedback is already on, so the three calls publish nothing.
    QSignalSpy published(&store, &SettingsStore::windowControlSettingsChanged);
    store.setWindowStateModifierCount(0, WindowStateShortcut::minimize);
    store.setWindowTilingModifierCount(3);
    store.setWindowMoveFeedbackEnabled(true);
    EXPECT_EQ(published.count(), 0) << "requests that change nothing assign nothing";

    store.setWindowMoveFeedbackEnabled(false);
    // The fallback of true makes the check fail if the key is missing, so it passes only when
    // false was really stored.
    EXPECT_FALSE(storedObject(defaults, QStringLiteral("windowControlSettings"))
                     .value(QStringLiteral("showsMoveFeedback"))
                     .toBool(true));
}

// Listeners are told about the icon being turned on before the one being turned off. A listener
// that acts on the signals as they arrive therefore never passes through a moment with both icons
// hidden.
TEST(SettingsStoreTest, IconOperationsTurnTheOtherIconOnFirst)
{
    FakeUserDefaults defaults;
    SettingsStore store(defaults);
    QStringList order;
    QObject::connect(&store, &SettingsStore::hideDockIconChanged,
        [&](bool hidden) { order << QStringLiteral("hideDock=%1").arg(hidden); });
    QObject::connect(&store, &SettingsStore::showMenuBarIconChanged,
        [&](bool shown) { order << QStringLiteral("showMenuBar=%1").arg(shown); });

    // The Dock icon is hidden by default, so it has to be shown before the menu bar icon can go.
    // One call thus publishes two changes and stores two keys.
    store.setShowMenuBarIcon(false);
    EXPECT_EQ(order, (QStringList {"hideDock=0", "showMenuBar=0"}));
    EXPECT_EQ(defaults.boolean(QStringLiteral("hideDockIcon")), false);
    EXPECT_EQ(defaults.boolean(QStringLiteral("showMenuBarIcon")), false);

    order.clear();
    store.setHideDockIcon(true);
    EXPECT_EQ(order, (QStringList {"showMenuBar=1", "hideDock=1"}));
    EXPECT_TRUE(store.hideDockIcon());
    EXPECT_TRUE(store.showMenuBarIcon());

    order.clear();
    // Asking for the current state again publishes nothing.
    store.setHideDockIcon(true);
    EXPECT_TRUE(order.isEmpty());
}

TEST(SettingsStoreTest, DisplayPreferencesKeepUnreadableRecordsWhenWrittenBack)
{
    FakeUserDefaults defaults;
    // Record 9 has a jump point that cannot be read, so it is left out of the loaded map, which
    // holds record 7 alone.
    defaults.setData(QStringLiteral("displayPreferences"),
        jsonData(R"({"7":{"displayID":7,"isManaged":true,"assignedIndex":2,"customName":"Left"},)"
                 R"("9":{"displayID":9,"isManaged":true,"defaultJumpPoint":"corner"}})"));
    SettingsStore store(defaults);
    ASSERT_EQ(store.displayPreferences().size(), 1u);
    EXPECT_EQ(store.displayPreferences().at(QStringLiteral("7")).customName, QStringLiteral("Left"));

    DisplayPreferenceMap preferences = store.displayPreferences();
    preferences[QStringLiteral("12")]
        = DisplayPreference {12, std::nullopt, 1, true, JumpPoint::screenCenter};
    // The map passed in lacks record 9, yet the write must carry it over with its unreadable value
    // intact. Otherwise changing one display would erase the saved settings of another.
    store.setDisplayPreferences(preferences);

    const QJsonObject stored = storedObject(defaults, QStringLiteral("displayPreferences"));
    // The keys are compared as text, which puts "12" before "7".
    EXPECT_EQ(stored.keys(), (QStringList {"12", "7", "9"}));
    EXPECT_EQ(stored.value(QStringLiteral("9")).toObject().value(QStringLiteral("defaultJumpPoint")),
        QStringLiteral("corner"));
}

// A stored false has to be told apart from a missing value, since the three switches checked here
// default to true. Hiding the menu bar icon also stores false for hiding the Dock icon.
TEST(SettingsStoreTest, StoredFalseSurvivesAFreshStoreOnTheSameFile)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    {
        JsonFileUserDefaults defaults(directory.path(), QStringLiteral("com.velderan.lumaro"));
        SettingsStore store(defaults);
        store.setShowMenuBarIcon(false);
        store.setWindowMoveFeedbackEnabled(false);
        store.setAppearance(AppearanceMode::dark);
    }
    JsonFileUserDefaults defaults(directory.path(), QStringLiteral("com.velderan.lumaro"));
    const SettingsStore store(defaults);
    EXPECT_FALSE(store.hideDockIcon());
    EXPECT_FALSE(store.showMenuBarIcon());
    EXPECT_FALSE(store.windowControlSettings().showsMoveFeedback);
    EXPECT_EQ(store.appearance(), AppearanceMode::dark);
}

TEST(SettingsStoreTest, AFailedWriteIsPublishedOnceUntilAWriteSucceeds)
{
    FakeUserDefaults defaults;
    SettingsStore store(defaults);
    QSignalSpy changes(&store, &SettingsStore::writeErrorChanged);
    const SettingsWriteError failure {
        SettingsWriteError::Kind::writeFailed, QStringLiteral("/settings.json"), QStringLiteral("Disk full")};

    defaults.failure = failure;
    store.setAppearance(AppearanceMode::dark);
    // This second write fails with an equal error, so nothing new is published and the count stays
    // at one.
    store.setLanguage(AppLanguage::japanese);
    EXPECT_EQ(store.writeError(), failure);
    EXPECT_EQ(changes.size(), 1);

    defaults.failure.reset();
    store.setAppearance(AppearanceMode::light);
    EXPECT_EQ(store.writeError(), std::nullopt);
    // Stops the test here if the signal is missing, before its last argument is read. A cleared
    // error is published as an empty optional.
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.last().first().value<std::optional<SettingsWriteError>>(), std::nullopt);
}

TEST(SettingsStoreTest, AChangeAFullDiskKeptInMemoryIsWrittenOnceThereIsRoomWithoutAnotherChange)
{
    QTemporaryDir directory;
    const QString domain = QStringLiteral("com.velderan.lumaro");
    JsonFileUserDefaults defaults(directory.path(), domain);
    // The short interval lets the store's own retry happen within the test's waiting time.
    SettingsStore store(defaults, std::chrono::milliseconds(10));
    QSignalSpy changes(&store, &SettingsStore::writeErrorChanged);
    {
        // The limit lasts until the end of this block, so the write inside it fails and later ones
        // have room.
        const FileSizeLimit full(8);
        store.setAppearance(AppearanceMode::dark);
        ASSERT_TRUE(store.writeError());
        EXPECT_EQ(store.writeError()->kind, SettingsWriteError::Kind::writeFailed);
    }
    // Waiting runs the event loop, which the retry needs in order to fire; no setter is called.
    // Two signals in total mean one for the failure and one for the recovery, with none for failed
    // retries in between.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.writeError(); }));
    EXPECT_EQ(changes.size(), 2);
    // A new reader on the same directory proves that the value reached the file, because the first
    // one also holds it in memory.
    EXPECT_EQ(JsonFileUserDefaults(directory.path(), domain).string(QStringLiteral("appearance")),
        QStringLiteral("dark"));
}

// Writing a setting must not destroy a stored value that could not be understood, so that value is
// first copied under the key with a numbered suffix.
TEST(SettingsStoreTest, AStoredValueThisVersionCannotReadIsKeptUnderANumberedKeyBeforeItsSettingIsWritten)
{
    // Each change differs from the default that is loaded in place of the unreadable value. For
    // hideDockIcon the text "yes" loads as true, so setting false is a real change and leads to a
    // write.
    const struct {
        const char* key;
        QByteArray json;
        std::function<void(SettingsStore&)> change;
    } cases[] = {
        {"appearance", R"({"mode": "dark"})",
            [](SettingsStore& store) { store.setAppearance(AppearanceMode::dark); }},
        {"language", "123456789012345678901234567890",
            [](SettingsStore& store) { store.setLanguage(AppLanguage::japanese); }},
        {"displayPreferences", R"({"7": {"displayID": 7, "isManaged": true}})",
            [](SettingsStore& store) {
                store.setDisplayPreferences({{QStringLiteral("12"),
                    DisplayPreference {12, std::nullopt, 1, true, JumpPoint::screenCenter}}});
            }},
        {"windowControlSettings", R"({"data": "bm90IEpTT04="})",
            [](SettingsStore& store) { store.setWindowMoveFeedbackEnabled(false); }},
        {"hideDockIcon", R"("yes")", [](SettingsStore& store) { store.setHideDockIcon(false); }},
    };
    const QString domain = QStringLiteral("com.velderan.lumaro");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromLatin1(c.key);
        // Builds a file with a single setting, for example {"hideDockIcon": "yes"}. It has to be
        // on disk before the defaults are opened.
        const QByteArray document = "{\"" + QByteArray(c.key) + "\": " + c.json + "}";
        QTemporaryDir directory;
        ASSERT_TRUE(putFile(directory.filePath(domain + QStringLiteral(".json")), document));

        JsonFileUserDefaults defaults(directory.path(), domain);
        SettingsStore store(defaults);
        c.change(store);
        EXPECT_EQ(store.writeError(), std::nullopt);
        const JsonFileUserDefaults written(directory.path(), domain);
        // The expected copy comes from parsing the same document, so the comparison holds whatever
        // form the parser gives the value. The check after it makes sure the original key was then
        // replaced.
        EXPECT_EQ(written.object(key + QStringLiteral(".unreadable-1")),
            SettingsDocument::parse(document)->value(key));
        EXPECT_NE(written.object(key), defaults.object(key + QStringLiteral(".unreadable-1")));
    }
}

TEST(SettingsStoreTest, ASettingHeldBackUntilTheValueItReplacesIsKeptFollowsWhenTheWriteIsTriedAgain)
{
    FakeUserDefaults defaults;
    defaults.setString(QStringLiteral("appearance"), QStringLiteral("Dark"));
    SettingsStore store(defaults);
    // The copy of "Dark" is the first thing to be written, and it fails. The new appearance is
    // held back, since writing it alone would lose the old value.
    defaults.failure = SettingsWriteError {};
    store.setAppearance(AppearanceMode::light);
    EXPECT_EQ(defaults.string(QStringLiteral("appearance")), QStringLiteral("Dark"));

    defaults.failure.reset();
    // One retry finishes both steps, the copy and then the setting, without the setter being
    // called again.
    store.retryFailedWrite();
    EXPECT_EQ(defaults.string(QStringLiteral("appearance.unreadable-1")), QStringLiteral("Dark"));
    EXPECT_EQ(defaults.string(QStringLiteral("appearance")), QStringLiteral("light"));
}

TEST(SettingsStoreTest, AnUnparseableDisplayMapIsKeptUnderANumberedKeyBeforeItIsReplaced)
{
    FakeUserDefaults defaults;
    // Number 1 is already taken by an earlier copy, so the next one must go to number 2 and leave
    // "older" untouched.
    defaults.setData(QStringLiteral("displayPreferences.unreadable-1"), jsonData("older"));
    defaults.setData(QStringLiteral("displayPreferences"), jsonData(R"({"7":{"displayID":7,)"));
    SettingsStore store(defaults);
    EXPECT_TRUE(store.displayPreferences().empty());
    const DisplayPreferenceMap preferences {
        {QStringLiteral("12"), DisplayPreference {12, std::nullopt, 1, true, JumpPoint::screenCenter}}};

    // While the copy cannot be written, the unreadable map stays as it is.
    defaults.failure = SettingsWriteError {};
    store.setDisplayPreferences(preferences);
    // The new map is in use at once although it could not be saved; only the stored form lags
    // behind.
    EXPECT_EQ(store.displayPreferences(), preferences);
    EXPECT_EQ(defaults.data(QStringLiteral("displayPreferences")), jsonData(R"({"7":{"displayID":7,)"));

    defaults.failure.reset();
    // Passing the same map again still leads to a write, because the earlier one is outstanding.
    store.setDisplayPreferences(preferences);
    EXPECT_EQ(defaults.data(QStringLiteral("displayPreferences.unreadable-1")), jsonData("older"));
    EXPECT_EQ(defaults.data(QStringLiteral("displayPreferences.unreadable-2")),
        jsonData(R"({"7":{"displayID":7,)"));
    // Nothing is merged from the broken map. A single unreadable record is carried along in a
    // write, but a map that cannot be parsed survives only as the numbered copy.
    EXPECT_EQ(storedObject(defaults, QStringLiteral("displayPreferences")).keys(), QStringList {"12"});
}
