#include "Views/SettingsWindow/WindowControlSettingsView.h"

#include "Platform/Localizer.h"
#include "Views/SettingsWindow/AccessibilityPermissionGuideView.h"
#include "Views/SettingsWindow/ShortcutChip.h"
#include "Views/SettingsWindow/SymbolLabel.h"
#include "Views/SettingsWindow/ToggleSwitch.h"
#include "Views/SettingsWindow/WarningLabel.h"
#include "fakes/FakeUserDefaults.h"
#include "fakes/SettingsWindowServices.h"
#include "support/English.h"
#include "support/Hotkeys.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace lumaro {
namespace {

using testing::english;
using testing::refused;

using M = HotkeyModifier;
using Permission = AccessibilityPermissionStatus;

TEST(WindowControlSettingsViewTest, TheStatusReportsAFailureBeforeTheMissingPermission)
{
    const std::vector<HotkeyCommand> windowCommands {HotkeyCommand::moveActiveWindow(1),
        HotkeyCommand::maximizeActiveWindow(), HotkeyCommand::minimizeActiveWindow()};
    const HotkeyRegistrationState allRegistered {windowCommands, {}};
    const HotkeyRegistrationState twoRefused {{HotkeyCommand::moveActiveWindow(1)},
        {refused(HotkeyCommand::maximizeActiveWindow()), refused(HotkeyCommand::minimizeActiveWindow()),
            refused(HotkeyCommand::jumpLeft())}};
    const HotkeyRegistrationState notStarted {{}, {refused(std::nullopt, -1)}};
    const HotkeyRegistrationState pointerRefused {windowCommands, {refused(HotkeyCommand::jumpLeft())}};
    const struct {
        HotkeyRegistrationState state;
        Permission permission;
        bool conflict = false;
        const char* text;
        const char* symbol;
        bool warns;
    } cases[] = {
        {.state = notStarted,
            .permission = Permission::notAuthorized,
            .text = "Window shortcuts could not start (-1)",
            .symbol = "exclamationmark.triangle.fill",
            .warns = true},
        {.state = twoRefused,
            .permission = Permission::notAuthorized,
            .text = "2 window shortcut(s) unavailable",
            .symbol = "exclamationmark.triangle.fill",
            .warns = true},
        {.state = allRegistered,
            .permission = Permission::notAuthorized,
            .conflict = true,
            .text = "Shortcuts are active; permission will be requested when used",
            .symbol = "lock.fill",
            .warns = true},
        {.state = HotkeyRegistrationState::inactive(),
            .permission = Permission::notAuthorized,
            .text = "Shortcuts are active; permission will be requested when used",
            .symbol = "lock.fill",
            .warns = true},
        {.state = allRegistered,
            .permission = Permission::authorized,
            .conflict = true,
            .text = "Window shortcuts are active; screen reader conflict detected",
            .symbol = "exclamationmark.triangle.fill",
            .warns = true},
        {.state = allRegistered,
            .permission = Permission::authorized,
            .text = "Window shortcuts are active",
            .symbol = "checkmark.circle",
            .warns = false},
        {.state = pointerRefused,
            .permission = Permission::authorized,
            .text = "Window shortcuts are active",
            .symbol = "checkmark.circle",
            .warns = false},
        {.state = HotkeyRegistrationState::inactive(),
            .permission = Permission::authorized,
            .text = "Registering window shortcuts...",
            .symbol = "checkmark.circle",
            .warns = false},
    };
    for (const auto& c : cases) {
        const auto status = WindowControlSettingsView::registrationStatus(
            c.state, windowCommands, c.permission, c.conflict, english());
        EXPECT_EQ(status,
            (WindowControlSettingsView::Status {
                QString::fromUtf8(c.text), QString::fromLatin1(c.symbol), c.warns}))
            << c.text;
    }

    EXPECT_EQ(WindowControlSettingsView::registrationWarning(notStarted, windowCommands, english()),
        QStringLiteral("Global shortcut monitoring could not start (-1)."));
    EXPECT_EQ(WindowControlSettingsView::registrationWarning(twoRefused, windowCommands, english()),
        QStringLiteral("2 shortcut(s) are already in use. The marked shortcuts were not registered."));
    EXPECT_EQ(WindowControlSettingsView::registrationWarning(pointerRefused, windowCommands, english()),
        std::nullopt);
}

TEST(WindowControlSettingsViewTest, ChipAndRangeTextsFollowTheChordsAndTheHighestScreenNumber)
{
    EXPECT_EQ(WindowControlSettingsView::targetRange({}), QStringLiteral("1-N"));
    EXPECT_EQ(WindowControlSettingsView::targetRange({1}), QStringLiteral("1"));
    EXPECT_EQ(WindowControlSettingsView::targetRange({1, 2, 3}), QStringLiteral("1-3"));
    EXPECT_EQ(WindowControlSettingsView::targetRange({2, 5}), QStringLiteral("1-5"));

    const ModifierChord appFinder {M::control, M::option};
    WindowControlSettings settings;
    settings.tilingModifiers = {M::control, M::option, M::shift};
    settings.maximizeModifiers = {M::option, M::command};
    settings.minimizeModifiers = {M::command};
    const struct {
        HotkeyCommand command;
        const char* text;
    } cases[] = {
        {HotkeyCommand::moveActiveWindow(5), "⌃⌥5"},
        {HotkeyCommand::cycleActiveWindow(ScreenDirection::right), "⌃⌥→"},
        {HotkeyCommand::cycleActiveWindow(ScreenDirection::up), "⌃⌥↑"},
        {HotkeyCommand::tileActiveWindow(ScreenDirection::left), "⌃⌥⇧←"},
        {HotkeyCommand::maximizeActiveWindow(), "⌥⌘W"},
        {HotkeyCommand::minimizeActiveWindow(), "⌘W"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowControlSettingsView::shortcutText(appFinder, settings, c.command),
            QString::fromUtf8(c.text));
}

class WindowsPageTest : public ::testing::Test {
protected:
    WindowControlSettingsView& open()
    {
        page = std::make_unique<WindowControlSettingsView>(environment);
        page->show();
        return *page;
    }
    template <typename T> T* find(const char* name) { return page->findChild<T*>(QString::fromLatin1(name)); }

    lumaro::testing::FakeUserDefaults defaults;
    lumaro::testing::SettingsWindowServices services {defaults};
    SettingsWindowEnvironment environment = services.environment();
    std::unique_ptr<WindowControlSettingsView> page;
};

TEST_F(WindowsPageTest, CheckAgainShowsAPermissionGrantedOutsideTheProgram)
{
    open();
    EXPECT_EQ(find<SymbolLabel>("windowControl.permissionStatus")->text(), QStringLiteral("Not Allowed"));
    EXPECT_TRUE(find<QPushButton>("windowControl.allowAccessibility")->isVisibleTo(page.get()));
    auto* checkAgain = find<QToolButton>("windowControl.checkAgain");
    EXPECT_EQ(checkAgain->accessibleName(), QStringLiteral("Check Again"));

    services.trustProvider.trusted = true;
    checkAgain->click();
    EXPECT_EQ(find<SymbolLabel>("windowControl.permissionStatus")->text(), QStringLiteral("Allowed"));
    EXPECT_FALSE(find<QPushButton>("windowControl.allowAccessibility")->isVisibleTo(page.get()));
}

TEST_F(WindowsPageTest, TheSwitchStoresMoveFeedbackAndRefusedChipsAreMarked)
{
    services.registrar.report = [](const std::vector<HotkeyBinding>& bindings) {
        HotkeyRegistrationReport report;
        for (const HotkeyBinding& binding : bindings) {
            if (binding.command == HotkeyCommand::maximizeActiveWindow())
                report.failures.push_back(refused(binding.command));
            else
                report.registeredCommands.push_back(binding.command);
        }
        return report;
    };
    services.hotkeyManager.start();
    open();
    auto* feedback = find<ToggleSwitch>("windowControl.showMoveFeedback");
    EXPECT_EQ(feedback->accessibleName(), QStringLiteral("Show Move Feedback"));
    EXPECT_TRUE(feedback->isChecked());
    feedback->click();
    QApplication::processEvents();
    EXPECT_FALSE(services.settingsStore.windowControlSettings().showsMoveFeedback);
    EXPECT_FALSE(feedback->isChecked());

    const QString maximize
        = QStringLiteral("windowControl.chip.") + HotkeyCommand::maximizeActiveWindow().id();
    const QString minimize
        = QStringLiteral("windowControl.chip.") + HotkeyCommand::minimizeActiveWindow().id();
    EXPECT_TRUE(page->findChild<ShortcutChip*>(maximize)->isFailed());
    EXPECT_FALSE(page->findChild<ShortcutChip*>(minimize)->isFailed());
    EXPECT_EQ(find<WarningLabel>("windowControl.registrationWarning")->text(),
        QStringLiteral("1 shortcut(s) are already in use. The marked shortcuts were not registered."));
    EXPECT_FALSE(find<QWidget>("windowControl.lastAction")->isVisibleTo(page.get()));
}

TEST_F(WindowsPageTest, TheTilingCountAddsAThirdPickerAndTheKeysFollow)
{
    open();
    services.settingsStore.setWindowTilingModifierCount(3);
    EXPECT_EQ(find<QLabel>("windowControl.tilingKeys")->text(), QStringLiteral("⌃⌥⇧←/→/↑/↓"));
    EXPECT_TRUE(find<QWidget>("windowControl.tilingModifier3")->isVisibleTo(page.get()));
    services.settingsStore.setWindowTilingModifierCount(2);
    EXPECT_FALSE(find<QWidget>("windowControl.tilingModifier3")->isVisibleTo(page.get()));
}

TEST_F(WindowsPageTest, AllowAccessibilityAsksThenOpensTheGuide)
{
    open();
    find<QPushButton>("windowControl.allowAccessibility")->click();
    ASSERT_NE(page->accessibilityGuide(), nullptr);
    EXPECT_TRUE(page->accessibilityGuide()->isVisible());
    page->accessibilityGuide()->close();
}

class GuideTest : public ::testing::Test {
protected:
    AccessibilityPermissionGuideView& open()
    {
        guide = std::make_unique<AccessibilityPermissionGuideView>(
            services.permissionController, services.language, services.colorScheme);
        guide->show();
        return *guide;
    }
    template <typename T> T* find(const char* name)
    {
        return guide->findChild<T*>(QString::fromLatin1(name));
    }

    lumaro::testing::FakeUserDefaults defaults;
    lumaro::testing::SettingsWindowServices services {defaults};
    std::unique_ptr<AccessibilityPermissionGuideView> guide;
};

TEST_F(GuideTest, StaysOpenWhileThePermissionIsMissingAndClosesOnCheckAgainOnceGranted)
{
    open();
    EXPECT_EQ(
        find<SymbolLabel>("accessibilityGuide.status")->text(), QStringLiteral("Lumaro is not enabled yet."));
    EXPECT_FALSE(find<QWidget>("accessibilityGuide.couldNotOpenSettings")->isVisibleTo(guide.get()));

    find<QPushButton>("accessibilityGuide.checkAgain")->click();
    EXPECT_TRUE(guide->isVisible());

    services.trustProvider.trusted = true;
    services.permissionController.refresh();
    EXPECT_EQ(find<SymbolLabel>("accessibilityGuide.status")->text(),
        QStringLiteral("Accessibility is enabled. Direct window control is ready."));
    EXPECT_TRUE(guide->isVisible());
    find<QPushButton>("accessibilityGuide.checkAgain")->click();
    EXPECT_FALSE(guide->isVisible());
    EXPECT_EQ(guide->result(), QDialog::Accepted);
}

TEST_F(GuideTest, ShowsTheNoticeWhenTheSettingsCouldNotBeOpened)
{
    services.trustProvider.opensSystemSettings = false;
    open();
    find<QPushButton>("accessibilityGuide.openSettings")->click();
    EXPECT_TRUE(find<QWidget>("accessibilityGuide.couldNotOpenSettings")->isVisibleTo(guide.get()));
    find<QPushButton>("accessibilityGuide.close")->click();
    EXPECT_FALSE(guide->isVisible());
}

}  // namespace
}  // namespace lumaro
