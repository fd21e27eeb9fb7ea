/*
 * Checks when HotkeyManager registers shortcuts, which ones it registers and what it reports back.
 * Settings come from a store on fake preferences and screen numbers from a callback, and a fake
 * registrar records each batch of bindings it is handed. Changes made before the start are kept
 * but register nothing; after it, a change that affects the shortcut set leads to a new batch.
 * Fired shortcuts travel the other way, from the registrar through the manager to the command
 * handler.
 */
#include "Services/Shortcuts/HotkeyManager.h"

#include "Settings/SettingsStore.h"
#include "fakes/FakeHotkeyRegistrar.h"
#include "fakes/FakeUserDefaults.h"
#include "support/Hotkeys.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumaro;
using namespace lumaro::testing::modifiers;
using lumaro::testing::commandsOf;
using lumaro::testing::FakeHotkeyRegistrar;
using lumaro::testing::FakeUserDefaults;

namespace {

// The members are public because the case lambdas further down reach them through a
// HotkeyManagerTest reference, which protected access would not allow from a derived test.
class HotkeyManagerTest : public ::testing::Test {
public:
    // Creates the manager on first use, so a test can prepare the store, the screens and the
    // registrar beforehand. From then on the manager owns the registrar, and the fixture's pointer
    // is just for looking at it while the manager lives.
    HotkeyManager& manager()
    {
        if (!m_manager) {
            m_manager = std::make_unique<HotkeyManager>(
                store, [this] { return screens; }, std::unique_ptr<HotkeyRegistering>(registrar),
                [this](const HotkeyCommand& command) { handled.push_back(command); });
        }
        return *m_manager;
    }

    // Needs at least one recorded batch, so a test must have caused a registration first.
    const std::vector<HotkeyBinding>& lastBatch() const { return registrar->batches.back(); }

    FakeUserDefaults defaults;
    SettingsStore store {defaults};
    // The manager gets these through a callback that returns a copy, so assigning to this member
    // has no effect until the manager asks again, for example in refreshScreenIndices().
    std::vector<int> screens {1, 2};
    FakeHotkeyRegistrar* registrar = new FakeHotkeyRegistrar;
    std::vector<HotkeyCommand> handled;

private:
    // Declared last and therefore destroyed first, while the store, the screens and the list used
    // by its callbacks still exist.
    std::unique_ptr<HotkeyManager> m_manager;
};

}  // namespace

TEST_F(HotkeyManagerTest, RegistersNothingUntilStartedAndThenUsesTheLatestValues)
{
    // Created before the changes below, so that they reach a manager that exists but has not been
    // started.
    manager();
    store.setHotkeyModifier(HotkeyGroup::screenID, 0, option);
    screens = {2};
    manager().refreshScreenIndices();
    EXPECT_TRUE(registrar->batches.empty());
    EXPECT_EQ(manager().registrationState(), HotkeyRegistrationState::inactive());

    QSignalSpy published(&manager(), &HotkeyManager::registrationStateChanged);
    manager().start();
    // A second start must change nothing, which the single batch and the single signal below
    // confirm.
    manager().start();

    ASSERT_EQ(registrar->batches.size(), 1u);
    // Both earlier changes show in the first binding: the jump goes to screen 2, the one remaining
    // screen, and its chord begins with the option key set above.
    const HotkeyBinding firstBinding {
        HotkeyCommand::jumpScreen(2), 19, HotkeyBinding::optionMask | HotkeyBinding::commandMask};
    EXPECT_EQ(lastBatch().front(), firstBinding);
    EXPECT_EQ(manager().registrationState().registeredCommands, commandsOf(lastBatch()));
    EXPECT_EQ(published.count(), 1);
}

TEST_F(HotkeyManagerTest, ShortcutSetFollowsTheManagedScreens)
{
    using enum ScreenDirection;
    // The order matters: the first four make up the screen switch group and the last two the
    // overlay group, and the end of the test cuts the list there.
    const std::vector<HotkeyCommand> pointerCommands
        = {HotkeyCommand::jumpLeft(), HotkeyCommand::jumpRight(), HotkeyCommand::jumpUp(),
            HotkeyCommand::jumpDown(), HotkeyCommand::showOverlay(), HotkeyCommand::findCursor()};
    // These ten are present whatever screens are managed, even with none.
    const std::vector<HotkeyCommand> fixedWindowCommands
        = {HotkeyCommand::cycleActiveWindow(right), HotkeyCommand::cycleActiveWindow(down),
            HotkeyCommand::cycleActiveWindow(left), HotkeyCommand::cycleActiveWindow(up),
            HotkeyCommand::maximizeActiveWindow(), HotkeyCommand::minimizeActiveWindow(),
            HotkeyCommand::tileActiveWindow(right), HotkeyCommand::tileActiveWindow(left),
            HotkeyCommand::tileActiveWindow(up), HotkeyCommand::tileActiveWindow(down)};

    struct Case {
        std::vector<int> screens;
        std::vector<HotkeyCommand> jumps;
        std::vector<HotkeyCommand> moves;
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{1, 3}, {HotkeyCommand::jumpScreen(1), HotkeyCommand::jumpScreen(3)},
            {HotkeyCommand::moveActiveWindow(1), HotkeyCommand::moveActiveWindow(3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screens.size());
        screens = c.screens;
        // The refresh comes first so that the registration below works with the new screens. From
        // the second case on the manager is already running and may register here as well, so the
        // test looks at the last batch and not at the number of batches.
        manager().refreshScreenIndices();
        manager().retryRegistration(store.hotkeySettings());

        EXPECT_EQ(manager().commands(HotkeyGroup::screenID), c.jumps);
        auto windowCommands = c.moves;
        windowCommands.insert(windowCommands.end(), fixedWindowCommands.begin(), fixedWindowCommands.end());
        EXPECT_EQ(manager().windowCommands(), windowCommands);

        // The batch has a fixed order: jumps to screens, pointer commands, App Finder letters,
        // window commands.
        auto expected = c.jumps;
        expected.insert(expected.end(), pointerCommands.begin(), pointerCommands.end());
        const auto& letters = HotkeyCommand::appFinderCommands();
        expected.insert(expected.end(), letters.begin(), letters.end());
        expected.insert(expected.end(), windowCommands.begin(), windowCommands.end());
        EXPECT_EQ(commandsOf(lastBatch()), expected);
    }
    // For two screens that is 2 jumps + 6 pointer commands + 26 letters + 2 window moves + 10
    // fixed window commands = 46.
    EXPECT_EQ(lastBatch().size(), 46u);
    EXPECT_EQ(manager().commands(HotkeyGroup::screenSwitch),
        std::vector(pointerCommands.begin(), pointerCommands.begin() + 4));
    EXPECT_EQ(manager().commands(HotkeyGroup::overlay),
        std::vector(pointerCommands.begin() + 4, pointerCommands.end()));
}

TEST_F(HotkeyManagerTest, OnceStartedOnlyRealChangesOfTheShortcutSetRegisterAgain)
{
    struct Case {
        const char* change;
        std::function<void(HotkeyManagerTest&)> make;
        bool registersAgain;
    };
    // The cases share one manager and run in order, so each starts from what the one before left
    // behind. Not every new registration means new keys: turning move feedback off registers
    // again, and so does the same App Finder chord in another order. A remembered application
    // changes just what a letter opens, so nothing is registered.
    const Case cases[] = {
        {"a pointer chord", [](auto& t) { t.store.setHotkeyModifier(HotkeyGroup::overlay, 0, shift); }, true},
        {"equal pointer chords stored again",
            [](auto& t) { emit t.store.hotkeySettingsChanged(t.store.hotkeySettings()); }, false},
        {"a remembered application",
            [](auto& t) {
                auto settings = t.store.appFinderSettings();
                settings.preferredApplications[QStringLiteral("S")]
                    = {QStringLiteral("org.example.Sheets"), QStringLiteral("Sheets")};
                t.store.setAppFinderSettings(settings);
            },
            false},
        {"the App Finder chord", [](auto& t) { t.store.setAppFinderModifierCount(2); }, true},
        {"the App Finder chord in another order",
            [](auto& t) {
                auto settings = t.store.appFinderSettings();
                // The case before this one set the chord to two modifiers, so reversing it gives a
                // different list.
                std::ranges::reverse(settings.modifiers);
                t.store.setAppFinderSettings(settings);
            },
            true},
        {"move feedback", [](auto& t) { t.store.setWindowMoveFeedbackEnabled(false); }, true},
        {"a tiling chord", [](auto& t) { t.store.setWindowTilingModifier(0, command); }, true},
        {"equal window settings stored again",
            [](auto& t) {
                // Setting the count to its present value stores equal settings.
                t.store.setWindowTilingModifierCount(
                    static_cast<int>(t.store.windowControlSettings().tilingModifiers.size()));
            },
            false},
        {"other managed screens",
            [](auto& t) {
                // The last case relies on these screens, since it refreshes without changing them.
                t.screens = {1, 2, 3};
                t.manager().refreshScreenIndices();
            },
            true},
        {"the same managed screens", [](auto& t) { t.manager().refreshScreenIndices(); }, false},
    };
    // Started before the loop, so that the first batch is not counted for any case.
    manager().start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const auto before = registrar->batches.size();
        c.make(*this);
        EXPECT_EQ(registrar->batches.size(), before + (c.registersAgain ? 1 : 0));
    }
    EXPECT_EQ(manager().currentScreenIndices(), (std::vector {1, 2, 3}));
}

TEST_F(HotkeyManagerTest, RetryStartsWithTheGivenChordsAndLaterChangesRegisterAtOnce)
{
    HotkeySettings settings;
    // These settings are handed over directly and are not put in the store, so the chord found in
    // the batch must come from the argument.
    settings.screenSwitchModifiers = {control, shift};
    manager().retryRegistration(settings);
    ASSERT_EQ(registrar->batches.size(), 1u);
    // Screens 1 and 2 put two jump commands first, so index 2 is jumpLeft, the first command of
    // the screen switch group.
    EXPECT_EQ(lastBatch()[2].modifierMask, HotkeyBinding::controlMask | HotkeyBinding::shiftMask);

    // Registers at once although start() was not called, which shows that a retry leaves the
    // manager started. That is also why start() below adds no batch.
    store.setWindowMoveFeedbackEnabled(false);
    EXPECT_EQ(registrar->batches.size(), 2u);
    manager().start();
    EXPECT_EQ(registrar->batches.size(), 2u);
}

TEST_F(HotkeyManagerTest, PublishesTheRegistrarsReport)
{
    // One command was registered and two failed with the same code but different conflicts: the
    // first clashes with one of the application's own commands, the second with something outside
    // it.
    const HotkeyRegistrationReport report {{HotkeyCommand::jumpScreen(1)},
        {{HotkeyCommand::moveActiveWindow(1), -9878, hotkey_conflict::Pintrel {HotkeyCommand::jumpScreen(1)}},
            {HotkeyCommand::jumpLeft(), -9878, hotkey_conflict::AnotherAppOrMacOS {}}}};
    // Set before start(), because the registrar is asked for its report during registration.
    registrar->report = [&](const auto&) { return report; };
    QSignalSpy published(&manager(), &HotkeyManager::registrationStateChanged);
    manager().start();

    const HotkeyRegistrationState expected {report.registeredCommands, report.failures};
    EXPECT_EQ(manager().registrationState(), expected);
    // Checked with an assertion because the next line takes the first recorded signal.
    ASSERT_EQ(published.count(), 1);
    // The signal carries the whole state, so a listener gets the same value as from
    // registrationState().
    EXPECT_EQ(published.front().front().value<HotkeyRegistrationState>(), expected);
}

TEST_F(HotkeyManagerTest, FiredAndMenuCommandsReachTheCommandHandler)
{
    // A command given to handle() needs no registration and works before the start. The
    // registrar's fire() stands for a pressed shortcut, and both end in the same handler in the
    // order they came.
    manager().handle(HotkeyCommand::findCursor());
    manager().start();
    registrar->fire(HotkeyCommand::jumpScreen(2));
    EXPECT_EQ(handled, (std::vector {HotkeyCommand::findCursor(), HotkeyCommand::jumpScreen(2)}));
}

TEST(HotkeyRegistrationStateTest, MessageTakesTheFirstRuleThatHolds)
{
    // Repeats one command as often as needed, since the message depends on the count and not on
    // which commands they are.
    const auto commands = [](int count) {
        return std::vector<HotkeyCommand>(static_cast<std::size_t>(count), HotkeyCommand::findCursor());
    };
    const HotkeyRegistrationFailure taken {
        HotkeyCommand::jumpLeft(), -9878, hotkey_conflict::AnotherAppOrMacOS {}};
    const auto failures = [&](int count) {
        return std::vector<HotkeyRegistrationFailure>(static_cast<std::size_t>(count), taken);
    };
    const HotkeyRegistrationFailure noMonitoring {std::nullopt, -9868, std::nullopt};

    struct Case {
        HotkeyRegistrationState state;
        const char* message;
    };
    // The first rule that fits decides. A failure without a command gives the monitoring text, and
    // of several the first counts: code 7 stands before -9868 and is shown, even though a
    // command's failure precedes both. Next come failures of commands, given with both counts,
    // then the active count alone. Numbers are written without a thousands separator, as in 1234.
    const Case cases[] = {
        {HotkeyRegistrationState::inactive(), "Global shortcuts are inactive"},
        {{{}, {noMonitoring}}, "Global shortcut monitoring could not start (-9868)."},
        {{{}, {taken, {std::nullopt, 7, std::nullopt}, noMonitoring}},
            "Global shortcut monitoring could not start (7)."},
        {{commands(40), failures(2)}, "40 active, 2 unavailable"},
        {{{}, failures(3)}, "0 active, 3 unavailable"},
        {{commands(1234), {}}, "1234 global shortcuts active"},
        {{commands(42), {}}, "42 global shortcuts active"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(c.state.message(), QString::fromUtf8(c.message));
    }
}

TEST(HotkeyRegistrationStateTest, FailureForACommandIsItsFirstFailure)
{
    // Two failures belong to the same command and differ in code, so the result shows which was
    // picked.
    const HotkeyRegistrationFailure duplicate {
        HotkeyCommand::moveActiveWindow(1), -9878, hotkey_conflict::Pintrel {HotkeyCommand::jumpScreen(1)}};
    const HotkeyRegistrationFailure refused {HotkeyCommand::moveActiveWindow(1), 11, std::nullopt};
    // The failure without a command comes first and must be skipped by the lookup.
    const HotkeyRegistrationState state {{}, {{std::nullopt, 1, std::nullopt}, duplicate, refused}};

    EXPECT_EQ(state.failure(HotkeyCommand::moveActiveWindow(1)), duplicate);
    // jumpScreen(1) appears just as the other side of a conflict. That does not make it a failed
    // command, so nothing is found.
    EXPECT_EQ(state.failure(HotkeyCommand::jumpScreen(1)), std::nullopt);
}
