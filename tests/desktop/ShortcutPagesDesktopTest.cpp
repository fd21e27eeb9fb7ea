/*
 * Tests the settings pages against real key grabs and the desktop's real accessibility switch.
 * SetUp() takes the environment of the fake services and swaps in a HotkeyManager on the X11
 * registrar and a permission controller on the system provider. show() puts one page over that
 * environment in front, and press() sends keys through xdotool, so a chord ends either in `fired`,
 * when the manager holds it, or in the focused page. Tests that need hot keys call start() on the
 * manager themselves. The screenshot test works differently: it uses the services' own manager and
 * controller, with scripted registration results.
 */
#include "support/AccessibilitySwitchedOff.h"
#include "support/DesktopTest.h"

#include "Services/Accessibility/SystemAccessibilityTrustProvider.h"
#include "Services/Shortcuts/X11HotkeyRegistrar.h"
#include "Views/SettingsWindow/Controls/ModifierPicker.h"
#include "Views/SettingsWindow/Controls/SymbolLabel.h"
#include "Views/SettingsWindow/Pages/AccessibilityPermissionGuideView.h"
#include "Views/SettingsWindow/Pages/ShortcutsSettingsView.h"
#include "Views/SettingsWindow/Pages/WindowControlSettingsView.h"
#include "Views/SettingsWindow/PreferencesView.h"
#include "fakes/FakeUserDefaults.h"
#include "fakes/SettingsWindowServices.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>

#include <X11/keysym.h>

#include <tuple>

using namespace lumaro;

namespace {

// Records the key presses that reach a window of this program.
class KeyRecorder final : public QObject {
public:
    // Returning false lets the event go on to its receiver, so recording does not change what the
    // page does. Installed on the application, the filter sees a press at each object it passes
    // through, so one press can be recorded more than once; look for a match, not for a count.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys.push_back(static_cast<QKeyEvent*>(event)->keyCombination());
        return false;
    }
    std::vector<QKeyCombination> keys;
};

// The settings pages on the real X server, with the real hot-key registrar and accessibility switch behind
// them, over fakes for everything else.
class ShortcutPagesDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        services = std::make_unique<lumaro::testing::SettingsWindowServices>(defaults);
        hotkeyManager = std::make_unique<HotkeyManager>(
            services->settingsStore,
            [] {
                // Two fixed IDs, whatever monitors the desktop has; the tests below use the
                // command for screen 2.
                return std::vector<int> {1, 2};
            },
            std::make_unique<X11HotkeyRegistrar>(),
            [this](const HotkeyCommand& command) { fired.push_back(command); });
        permissionController = std::make_unique<AccessibilityPermissionController>(
            std::make_unique<SystemAccessibilityTrustProvider>(), std::nullopt);
        const SettingsWindowEnvironment shared = services->environment();
        // Every field comes from the fakes except hotkeyManager and permissionController. A field
        // added to the struct must be added here too, or the page gets its default instead of the
        // fake.
        environment = std::make_unique<SettingsWindowEnvironment>(SettingsWindowEnvironment {
            .defaults = shared.defaults,
            .settingsStore = shared.settingsStore,
            .screenManager = shared.screenManager,
            .cursorMover = shared.cursorMover,
            .hotkeyManager = *hotkeyManager,
            .launchAtLoginController = shared.launchAtLoginController,
            .updateController = shared.updateController,
            .permissionController = *permissionController,
            .windowMoveManager = shared.windowMoveManager,
            .keyboardShortcutSettings = shared.keyboardShortcutSettings,
            .language = shared.language,
            .colorScheme = shared.colorScheme,
            .desktopSettings = shared.desktopSettings,
            .scheduler = shared.scheduler,
            .makeAnimationClock = shared.makeAnimationClock,
            .launchArguments = shared.launchArguments,
            .hasTrayHost = shared.hasTrayHost,
        });
    }

    void TearDown() override
    {
        // The page was built from the environment, and the environment was built with the manager,
        // so they go in that order. After a skipped SetUp() the pointers are empty and reset()
        // does nothing.
        page.reset();
        environment.reset();
        hotkeyManager.reset();
    }

    // The page as a user has it: shown, in front and with the keyboard focus.
    template <typename Page> Page& show()
    {
        // `page` takes ownership and destroys the page shown before, so the returned reference
        // holds until the next show() or TearDown().
        auto* shown = new Page(*environment);
        page.reset(shown);
        shown->resize(760, 900);
        shown->show();
        shown->activateWindow();
        // The wait matters because xdotool types into whichever window has the focus.
        EXPECT_TRUE(waitUntil([&] { return shown->isActiveWindow(); })) << "the page did not get focus";
        return *shown;
    }

    // Grabs or lets go of ctrl+super+key on the test's own connection, as another program would.
    void grabAsAnotherClient(xcb_keycode_t keycode)
    {
        // The checked request makes a round trip, so the grab is in place on return. A null error
        // means the server accepted it; if another client already held this key with these
        // modifiers, the server would answer with an access error and the assertion would fail.
        ASSERT_EQ(xcbReply(xcb_request_check(connection(),
                      xcb_grab_key_checked(connection(), 0, root(), XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_4,
                          keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC))),
            nullptr);
    }
    void releaseAsAnotherClient(xcb_keycode_t keycode)
    {
        // The key, window and modifiers must be the ones that were grabbed. No reply is awaited,
        // so without the flush the request could stay in the local buffer and the key would remain
        // taken.
        xcb_ungrab_key(connection(), keycode, root(), XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_4);
        xcb_flush(connection());
    }

    // Returns the result instead of asserting, so that the caller's ASSERT_TRUE ends the test
    // itself.
    static bool press(const char* keys)
    {
        return xdotool({QStringLiteral("key"), QString::fromLatin1(keys)});
    }

    lumaro::testing::FakeUserDefaults defaults;
    std::unique_ptr<lumaro::testing::SettingsWindowServices> services;
    std::unique_ptr<HotkeyManager> hotkeyManager;
    std::unique_ptr<AccessibilityPermissionController> permissionController;
    std::unique_ptr<SettingsWindowEnvironment> environment;
    std::unique_ptr<QWidget> page;
    // Filled by the callback given to the manager in SetUp(). TearDown() destroys the manager
    // first, so no command is pushed into a vector that is gone.
    std::vector<HotkeyCommand> fired;
};

}  // namespace

TEST_F(ShortcutPagesDesktopTest, PickingAltSuperMovesTheScreenJumpAndFreesCtrlSuperForTheFocusedWindow)
{
    hotkeyManager->start();
    auto& shortcuts = show<ShortcutsSettingsView>();
    KeyRecorder recorder;
    // Qt drops an event filter when its object is destroyed, so the recorder needs no removal at
    // the end of the test.
    qApp->installEventFilter(&recorder);
    // Shows that the chord works before the change; without this, its silence at the end would
    // prove nothing.
    ASSERT_TRUE(press("ctrl+super+2"));
    ASSERT_TRUE(waitUntil([&] { return !fired.empty(); }));
    EXPECT_EQ(fired.back(), HotkeyCommand::jumpScreen(2));

    // By keyboard: the first Screen ID picker, one item down from Control is Option (Alt).
    auto* first = shortcuts.findChild<ModifierPicker*>(QStringLiteral("screenID.firstModifier"));
    first->setFocus();
    // A Down sent before the picker has the focus would go to another widget.
    ASSERT_TRUE(waitUntil([&] { return first->hasFocus(); }));
    ASSERT_TRUE(press("Down"));
    ASSERT_TRUE(waitUntil([&] {
        // Here option is Alt and command is Super: the pick replaces the first modifier and leaves
        // the second, which turns ctrl+super into alt+super.
        return services->settingsStore.hotkeySettings().screenIDModifiers
            == ModifierChord {HotkeyModifier::option, HotkeyModifier::command};
    }));

    // Emptied so that the command from the first press cannot pass for the new one.
    fired.clear();
    ASSERT_TRUE(press("alt+super+2"));
    ASSERT_TRUE(waitUntil([&] { return !fired.empty(); }));
    EXPECT_EQ(fired.back(), HotkeyCommand::jumpScreen(2));

    fired.clear();
    recorder.keys.clear();
    ASSERT_TRUE(press("ctrl+super+2"));
    EXPECT_TRUE(waitUntil([&] {
        return std::ranges::any_of(recorder.keys, [](QKeyCombination key) { return key.key() == Qt::Key_2; });
    })) << "ctrl+super+2 did not reach the focused window";
    // Checked only after the key has arrived in the window. Straight after press(), an empty list
    // could just mean that nothing had been delivered yet.
    EXPECT_TRUE(fired.empty());
}

TEST_F(ShortcutPagesDesktopTest, AChordAnotherClientHoldsShowsAsTakenAndRetrySucceedsOnceItLetsGo)
{
    const xcb_keycode_t two = keycodeOf(XK_2);
    // Must come before start(): the X server lets one client hold a given key and modifier
    // combination, so the manager's own grab is then refused.
    grabAsAnotherClient(two);
    hotkeyManager->start();
    auto& shortcuts = show<ShortcutsSettingsView>();
    const QString failureRow = QStringLiteral("shortcuts.failure.") + HotkeyCommand::jumpScreen(2).id();
    // Looked up without waiting, because the failure was already recorded by start() when the page
    // was built.
    ASSERT_NE(shortcuts.findChild<QWidget*>(failureRow), nullptr);
    EXPECT_EQ(
        shortcuts.findChild<QWidget*>(failureRow)->findChild<SymbolLabel*>(QStringLiteral("message"))->text(),
        QStringLiteral("Ctrl+Super+2 is reserved by another app or the system; the owner is not exposed."));

    releaseAsAnotherClient(two);
    auto* retry = shortcuts.findChild<QToolButton*>(QStringLiteral("shortcuts.retry"));
    retry->setFocus();
    ASSERT_TRUE(waitUntil([&] { return retry->hasFocus(); }));
    ASSERT_TRUE(press("space"));
    EXPECT_TRUE(
        waitUntil([&] { return !hotkeyManager->registrationState().failure(HotkeyCommand::jumpScreen(2)); }));
    // The row is looked up anew on each turn, since the page removes the widget and a kept pointer
    // would dangle.
    EXPECT_TRUE(waitUntil([&] { return shortcuts.findChild<QWidget*>(failureRow) == nullptr; }));
    fired.clear();
    // A real press shows that the retry took the grab and did not just clear the message.
    ASSERT_TRUE(press("ctrl+super+2"));
    EXPECT_TRUE(waitUntil([&] { return !fired.empty(); }));
}

TEST_F(ShortcutPagesDesktopTest, CheckAgainShowsTheAccessibilitySwitchFlippedOutsideTheProgram)
{
    auto& windows = show<WindowControlSettingsView>();
    auto* status = windows.findChild<SymbolLabel*>(QStringLiteral("windowControl.permissionStatus"));
    auto* checkAgain = windows.findChild<QToolButton*>(QStringLiteral("windowControl.checkAgain"));
    // The launcher's answers arrive after the question.
    EXPECT_TRUE(waitUntil([&] { return status->text() == QStringLiteral("Allowed"); }));
    {
        // The block sets how long the switch stays off; the check after it expects "Allowed"
        // again.
        const AccessibilitySwitchedOff off;
        ASSERT_TRUE(off.switched());
        // The switch changes outside the program, so the page is asked to look again before its
        // label is checked.
        checkAgain->click();
        EXPECT_TRUE(waitUntil([&] { return status->text() == QStringLiteral("Not Allowed"); }));
        EXPECT_TRUE(
            windows.findChild<QPushButton*>(QStringLiteral("windowControl.allowAccessibility"))->isVisible());
    }
    checkAgain->click();
    EXPECT_TRUE(waitUntil([&] { return status->text() == QStringLiteral("Allowed"); }));
}

TEST_F(ShortcutPagesDesktopTest, TheGuideSheetOpensFromThePageAndClosesWithEscape)
{
    auto& windows = show<WindowControlSettingsView>();
    windows.findChild<QPushButton*>(QStringLiteral("windowControl.showGuide"))->click();
    AccessibilityPermissionGuideView* guide = windows.accessibilityGuide();
    ASSERT_NE(guide, nullptr);
    // Escape must reach the guide and not the page behind it, so the focus is awaited first.
    ASSERT_TRUE(waitUntil([&] { return guide->isActiveWindow(); })) << "the guide did not get focus";
    ASSERT_TRUE(press("Escape"));
    // Asks the page and not `guide`, which may already be destroyed.
    EXPECT_TRUE(waitUntil([&] { return windows.accessibilityGuide() == nullptr; }));
}

TEST_F(ShortcutPagesDesktopTest, Screenshots)
{
    const QString target = qEnvironmentVariable("LUMARO_SCREENSHOT_DIR");
    if (target.isEmpty())
        GTEST_SKIP() << "LUMARO_SCREENSHOT_DIR is not set";
    QDir().mkpath(target);
    // Two screens, the second screen jump and maximize refused as if another program held their keys.
    for (auto [id, name, x] : {std::tuple {1u, "DUMMY0", 0.0}, std::tuple {2u, "DELL U2720Q", 1920.0}}) {
        DisplayInfo display;
        display.displayID = id;
        display.systemName = QString::fromLatin1(name);
        // The screens stand side by side: the first covers x from 0 to 1920 and the second starts
        // at 1920. The visible frame equals the full one, so no space is taken by panels.
        display.frame = Rect {x, 0, 1920, 1080};
        display.visibleFrame = display.frame;
        display.isMain = id == 1;
        services->screenProvider().displays.push_back(display);
    }
    // Makes the screen manager read the displays just added, before any window is built on them.
    services->screenManager.refresh();
    // Has to be set before start() below, which registers through it. With screens 1 and 2,
    // jumpScreen(2) lands in the failures and jumpScreen(1) among the registered commands.
    services->registrar.report = [](const std::vector<HotkeyBinding>& bindings) {
        HotkeyRegistrationReport report;
        for (const HotkeyBinding& binding : bindings) {
            if (binding.command == HotkeyCommand::jumpScreen(2)
                || binding.command == HotkeyCommand::maximizeActiveWindow())
                report.failures.push_back(
                    {binding.command, hotkey_status::hotKeyExists, hotkey_conflict::AnotherAppOrMacOS {}});
            else
                report.registeredCommands.push_back(binding.command);
        }
        return report;
    };
    services->hotkeyManager.start();
    // The services' own environment, not the fixture's `environment`, whose manager makes real
    // grabs.
    const SettingsWindowEnvironment shared = services->environment();
    for (auto [language, languageName] : {std::pair {AppLanguage::english, "en"},
             std::pair {AppLanguage::japanese, "ja"}, std::pair {AppLanguage::simplifiedChinese, "zh_CN"}}) {
        for (auto [appearance, appearanceName] :
            {std::pair {AppearanceMode::light, "light"}, std::pair {AppearanceMode::dark, "dark"}}) {
            services->settingsStore.setLanguage(language);
            services->settingsStore.setAppearance(appearance);
            // Light and English give "-light-en.png", so the first picture is
            // "cursor-and-apps-light-en.png".
            const QString suffix = QStringLiteral("-%1-%2.png").arg(appearanceName, languageName);
            PreferencesView window(shared);
            window.show();
            auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("settingsTabs"));
            const auto showTab = [tabs](int index) {
                tabs->setCurrentIndex(index);
                // A page made when its tab is first shown settles its wrapped rows over two turns.
                QApplication::processEvents();
                QApplication::processEvents();
            };
            showTab(2);
            window.grab().save(target + QStringLiteral("/cursor-and-apps") + suffix);
            showTab(3);
            // Grabs the widget inside the scroll area, so the picture holds the full page and not
            // just the part in view. The tab must have been shown first, as its page may not exist
            // before that.
            window.findChild<WindowControlSettingsView*>()->findChild<QScrollArea*>()->widget()->grab().save(
                target + QStringLiteral("/windows") + suffix);
            // Has the window as its parent but lives on the stack. Declared after the window, it
            // is destroyed first and leaves the parent's child list, so the window does not try to
            // delete it.
            AccessibilityPermissionGuideView guide(
                services->permissionController, services->language, services->colorScheme, &window);
            guide.show();
            QApplication::processEvents();
            guide.grab().save(target + QStringLiteral("/accessibility-guide") + suffix);
        }
    }
}
