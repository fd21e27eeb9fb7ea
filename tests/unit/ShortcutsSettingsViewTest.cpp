/*
 * Checks the shortcuts page of the settings window in two layers. Static functions that offer
 * modifiers and word failures or statuses are called directly with hand-made states. The fixture
 * then builds the real page on fake services, where a scripted registrar decides which commands
 * are refused. Registration results reach the page through the hotkey manager, and picks in the
 * page reach the settings store. The page is looked into by object name, so those names are part
 * of what the tests rely on.
 */
#include "Views/SettingsWindow/Pages/ShortcutsSettingsView.h"

#include "Platform/Localizer.h"
#include "Views/SettingsWindow/Controls/ModifierPicker.h"
#include "Views/SettingsWindow/Controls/ShortcutChip.h"
#include "Views/SettingsWindow/Controls/SymbolLabel.h"
#include "fakes/FakeUserDefaults.h"
#include "fakes/SettingsWindowServices.h"
#include "support/English.h"
#include "support/Hotkeys.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace lumaro {
namespace {

using testing::english;
using testing::refused;

using M = HotkeyModifier;

TEST(ModifierPickerTest, OffersEveryModifierButThoseOfTheOtherPositionsAlwaysItsOwnInFixedOrder)
{
    // A position is offered whatever the other positions do not hold, so its own current modifier
    // stays in the list. For control and command at position 0, command is taken and control,
    // option and shift remain. The offers run in the order control, option, shift, command, even
    // when the chord is stored the other way round.
    const struct {
        ModifierChord chord;
        int position;
        std::vector<M> offered;
    } cases[] = {
        {{M::control, M::command}, 0, {M::control, M::option, M::shift}},
        {{M::control, M::command}, 1, {M::option, M::shift, M::command}},
        {{M::command, M::control}, 0, {M::option, M::shift, M::command}},
        {{M::control, M::option, M::shift}, 2, {M::shift, M::command}},
        {{M::control, M::option, M::shift}, 0, {M::control, M::command}},
        {{M::option}, 0, {M::control, M::option, M::shift, M::command}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModifierPicker::offeredModifiers(c.chord, c.position), c.offered) << c.position;
    EXPECT_EQ(ModifierPicker::itemText(M::option), QStringLiteral("Alt"));
}

TEST(ShortcutsSettingsViewTest, ExplainsEachRefusalByItsConflictSource)
{
    HotkeySettings settings;
    settings.screenIDModifiers = {M::control, M::command};
    const HotkeyCommand screen3 = HotkeyCommand::jumpScreen(3);
    // The conflict source picks the wording, and a status other than hotKeyExists gives the
    // generic message with its number, here -50. The last field tells whether another program is
    // blamed: true for the reserved messages, false for a clash within the app or a plain failure.
    const struct {
        HotkeyRegistrationFailure failure;
        const char* message;
        bool keyboardSettings;
    } cases[] = {
        {refused(screen3), "Ctrl+Super+3 is reserved by another app or the system; the owner is not exposed.",
            true},
        {refused(screen3, hotkey_status::hotKeyExists, hotkey_conflict::AnotherAppOrMacOS {}),
            "Ctrl+Super+3 is reserved by another app or the system; the owner is not exposed.", true},
        {refused(screen3, hotkey_status::hotKeyExists, hotkey_conflict::Pintrel {HotkeyCommand::jumpLeft()}),
            "Ctrl+Super+3 is also assigned to Jump Left in Lumaro.", false},
        {refused(screen3, -50), "Ctrl+Super+3 could not be registered (-50).", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortcutsSettingsView::failureMessage(settings, screen3, c.failure, english()),
            QString::fromUtf8(c.message));
        EXPECT_EQ(ShortcutsSettingsView::blamesAnotherProgram(c.failure), c.keyboardSettings) << c.message;
    }
}

TEST(ShortcutsSettingsViewTest, TheAppFinderStatusPutsAFailedStartFirstAndIgnoresOtherCommands)
{
    std::vector<HotkeyCommand> allLetters = HotkeyCommand::appFinderCommands();
    const HotkeyCommand b = HotkeyCommand::activateApp(QLatin1Char('B'));
    const HotkeyCommand q = HotkeyCommand::activateApp(QLatin1Char('Q'));
    // A failure without a command means that the start itself failed, and it wins over a refused
    // letter listed before it. Refused letters are shown in alphabetical order, so Q and B read
    // "B, Q". A refused window command does not disturb the active text, and a state without any
    // letter still counts as registering.
    const struct {
        HotkeyRegistrationState state;
        const char* text;
        bool warns;
    } cases[] = {
        {{{}, {refused(q), refused(b)}}, "Unavailable App Finder shortcuts: B, Q", true},
        {{{}, {refused(b), refused(std::nullopt, -1)}}, "Workflow shortcuts could not start (-1)", true},
        {{allLetters, {refused(HotkeyCommand::maximizeActiveWindow())}}, "App Finder shortcuts are active",
            false},
        {HotkeyRegistrationState::inactive(), "Registering workflow shortcuts...", false},
        {{{HotkeyCommand::jumpLeft()}, {}}, "Registering workflow shortcuts...", false},
    };
    for (const auto& c : cases) {
        const auto status = ShortcutsSettingsView::appFinderStatus(c.state, english());
        EXPECT_EQ(status.text, QString::fromUtf8(c.text));
        EXPECT_EQ(status.warns, c.warns) << c.text;
    }
}

// Builds the page on demand, so a test can first script refusals and start the hotkey manager, and
// the page then opens on the finished state. The members depend on each other in order: services
// uses defaults, environment comes from services, and page comes last so that it is destroyed
// before what it was built on.
class ShortcutsPageTest : public ::testing::Test {
protected:
    ShortcutsSettingsView& open()
    {
        page = std::make_unique<ShortcutsSettingsView>(environment);
        page->show();
        return *page;
    }
    // The next registrations refuse these commands, as another program holding their keys would.
    void refuse(std::vector<HotkeyCommand> commands)
    {
        // The commands are captured by value because the registrar keeps this function after
        // refuse() has returned. Each call replaces the earlier script, so refuse({}) lets all
        // bindings through.
        services.registrar.report = [commands](const std::vector<HotkeyBinding>& bindings) {
            HotkeyRegistrationReport report;
            for (const HotkeyBinding& binding : bindings) {
                if (std::ranges::find(commands, binding.command) != commands.end())
                    report.failures.push_back(refused(
                        binding.command, hotkey_status::hotKeyExists, hotkey_conflict::AnotherAppOrMacOS {}));
                else
                    report.registeredCommands.push_back(binding.command);
            }
            return report;
        };
    }
    // Returns null when no child has that name and type, which the tests use to check absence. It
    // needs open() to have run, since it goes through page.
    template <typename T> T* find(const QString& name) { return page->findChild<T*>(name); }
    SymbolLabel& header() { return *find<SymbolLabel>(QStringLiteral("shortcuts.registrationStatus")); }

    lumaro::testing::FakeUserDefaults defaults;
    lumaro::testing::SettingsWindowServices services {defaults};
    SettingsWindowEnvironment environment = services.environment();
    std::unique_ptr<ShortcutsSettingsView> page;
};

TEST_F(ShortcutsPageTest, ARefusedChordShowsAsTakenWithItsExplanationAndARetryThatClearsIt)
{
    refuse({HotkeyCommand::jumpScreen(2)});
    services.hotkeyManager.start();
    open();
    const QString failureName = QStringLiteral("shortcuts.failure.") + HotkeyCommand::jumpScreen(2).id();
    // Asserted rather than expected, because the next check dereferences the result.
    ASSERT_NE(find<QWidget>(failureName), nullptr);
    EXPECT_EQ(find<QWidget>(failureName)->findChild<SymbolLabel*>(QStringLiteral("message"))->text(),
        QStringLiteral("Ctrl+Super+2 is reserved by another app or the system; the owner is not exposed."));
    EXPECT_TRUE(find<ShortcutChip>(QStringLiteral("shortcuts.chip.") + HotkeyCommand::jumpScreen(2).id())
                    ->isFailed());
    // A neighbouring screen's chip stays unmarked, which shows that the refusal is matched by
    // command and not applied to the whole group.
    EXPECT_FALSE(find<ShortcutChip>(QStringLiteral("shortcuts.chip.") + HotkeyCommand::jumpScreen(1).id())
                     ->isFailed());
    EXPECT_NE(find<QToolButton>(QStringLiteral("shortcuts.openKeyboardSettings")), nullptr);
    auto* retry = find<QToolButton>(QStringLiteral("shortcuts.retry"));
    EXPECT_EQ(retry->accessibleName(), QStringLiteral("Retry shortcut registration"));

    // The other program lets go of the key.
    refuse({});
    retry->click();
    QApplication::processEvents();
    // Deferred deletions are flushed explicitly, as processEvents() does not deliver them here. A
    // failure row released through deleteLater() would otherwise still be found by the next check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(find<QWidget>(failureName), nullptr);
    EXPECT_FALSE(find<ShortcutChip>(QStringLiteral("shortcuts.chip.") + HotkeyCommand::jumpScreen(2).id())
                     ->isFailed());
    // Compared with the manager's own message, so the header must have followed the new state
    // after the retry and not kept the old one.
    EXPECT_EQ(header().text(), english().text(services.hotkeyManager.registrationState().message()));
}

TEST_F(ShortcutsPageTest, WithoutDesktopKeyboardSettingsOnlyTheRetryIsOffered)
{
    // Must be set before open(), as the check below looks at the page as it was first built.
    services.keyboardShortcutSettings.available = false;
    refuse({HotkeyCommand::findCursor()});
    services.hotkeyManager.start();
    open();
    EXPECT_EQ(find<QToolButton>(QStringLiteral("shortcuts.openKeyboardSettings")), nullptr);
    EXPECT_NE(find<QToolButton>(QStringLiteral("shortcuts.retry")), nullptr);
}

TEST_F(ShortcutsPageTest, RefusedLettersAloneWarnInTheHeaderButMarkNoPointerChip)
{
    refuse({HotkeyCommand::activateApp(QLatin1Char('Q'))});
    services.hotkeyManager.start();
    open();
    EXPECT_EQ(find<SymbolLabel>(QStringLiteral("shortcuts.appFinder.status"))->text(),
        QStringLiteral("Unavailable App Finder shortcuts: Q"));
    // The refused letter belongs to the App Finder, which reports it in its own status text, so no
    // chip may be marked for it.
    for (const ShortcutChip* chip : page->findChildren<ShortcutChip*>())
        EXPECT_FALSE(chip->isFailed()) << chip->objectName().toStdString();
    EXPECT_EQ(page->findChildren<QToolButton*>(QStringLiteral("shortcuts.retry")).size(), 0);
    // The overall status still warns, although the page offers no retry button for letters alone.
    EXPECT_EQ(ShortcutsSettingsView::registrationStatus(services.hotkeyManager.registrationState(), english())
                  .warns,
        true);
}

TEST_F(ShortcutsPageTest, APickGoesThroughTheStoreAndTheWarningFollowsAControlOptionChord)
{
    open();
    auto* second = find<ModifierPicker>(QStringLiteral("screenID.secondModifier"));
    EXPECT_EQ(second->accessibleName(), QStringLiteral("Screen ID Shortcuts, Second Modifier"));
    // The first position holds control, so option, shift and command are left for the second.
    EXPECT_EQ(second->count(), 3);
    // The signal is emitted directly, since changing a combo box index from code does not emit
    // activated().
    second->activated(second->findData(int(M::option)));
    QApplication::processEvents();
    EXPECT_EQ(
        services.settingsStore.hotkeySettings().screenIDModifiers, (ModifierChord {M::control, M::option}));
    EXPECT_EQ(second->currentData().toInt(), int(M::option));
    // Option is now held by the second position, so the first picker must have dropped it from its
    // list, and findData() returns -1.
    EXPECT_EQ(find<ModifierPicker>(QStringLiteral("screenID.firstModifier"))->findData(int(M::option)), -1);
    // Takes the first SymbolLabel found in the group as its warning, so a label placed ahead of it
    // would change what is checked.
    const auto warning = [&](const char* group) {
        return find<QWidget>(QStringLiteral("shortcuts.group.") + QLatin1String(group))
            ->findChildren<SymbolLabel*>()
            .at(0);
    };
    // Visibility is asked relative to the page, so the answer does not depend on the page's own
    // window being on screen.
    EXPECT_TRUE(warning("screenID")->isVisibleTo(page.get()));
    EXPECT_FALSE(warning("screenSwitch")->isVisibleTo(page.get()));
}

TEST_F(ShortcutsPageTest, TheCountPickerAddsAndDropsTheThirdAppFinderPicker)
{
    services.settingsStore.setAppFinderModifierCount(2);
    // Position 1 is the second modifier, which makes the chord control and command before the
    // third is added.
    services.settingsStore.setAppFinderModifier(1, M::command);
    open();
    auto* third = find<ModifierPicker>(QStringLiteral("shortcuts.appFinder.modifier3"));
    EXPECT_FALSE(third->isVisibleTo(page.get()));
    services.settingsStore.setAppFinderModifierCount(3);
    // Checked without processing events first, so the page must react to the store change within
    // the call itself.
    EXPECT_TRUE(third->isVisibleTo(page.get()));
    EXPECT_EQ(find<QLabel>(QStringLiteral("shortcuts.appFinder.chordPreview"))->text(),
        QStringLiteral("Ctrl+Super+Alt+A–Z"));
    // Control and command are held by the first two positions, which leaves option and shift.
    EXPECT_EQ(third->count(), 2);
}

}  // namespace
}  // namespace lumaro
