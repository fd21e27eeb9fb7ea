/*
 * Drives the window control settings page and the accessibility permission guide as real widgets
 * on top of fake services. Tests change a fake or the settings store, click a control found by its
 * object name, and read the result from the widgets or the store. Both fixtures create their
 * widget only in open(), so whatever it must see at construction has to be set before that call.
 */
#include "Views/SettingsWindow/Pages/WindowControlSettingsView.h"

#include "Views/SettingsWindow/Controls/FocusRing.h"
#include "Views/SettingsWindow/Controls/ShortcutChip.h"
#include "Views/SettingsWindow/Controls/SymbolLabel.h"
#include "Views/SettingsWindow/Controls/ToggleSwitch.h"
#include "Views/SettingsWindow/Controls/WarningLabel.h"
#include "Views/SettingsWindow/Pages/AccessibilityPermissionGuideView.h"
#include "fakes/FakeUserDefaults.h"
#include "fakes/SettingsWindowServices.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace lumaro {
namespace {

// An empty command describes a failure that belongs to no single shortcut; the default status says
// the key is already taken.
HotkeyRegistrationFailure refused(
    std::optional<HotkeyCommand> command, std::int32_t status = hotkey_status::hotKeyExists)
{
    return {std::move(command), status, std::nullopt};
}

// The member order matters: services are built on defaults, and the environment comes from the
// services. The page is declared last and so is destroyed first, before the things it was built
// from.
class WindowsPageTest : public ::testing::Test {
protected:
    WindowControlSettingsView& open()
    {
        page = std::make_unique<WindowControlSettingsView>(environment);
        page->show();
        return *page;
    }
    // Gives null when no child has this name and type, so a renamed control shows up as a crash or
    // a failed null check.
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
    // Asks whether the button would show along with the page, which does not depend on the state
    // of the page's own window.
    EXPECT_TRUE(find<QPushButton>("windowControl.allowAccessibility")->isVisibleTo(page.get()));
    auto* checkAgain = find<QToolButton>("windowControl.checkAgain");
    EXPECT_EQ(checkAgain->accessibleName(), QStringLiteral("Check Again"));

    // Only the fake's answer changes here; the page has to ask again on the click to show it.
    services.trustProvider.trusted = true;
    checkAgain->click();
    EXPECT_EQ(find<SymbolLabel>("windowControl.permissionStatus")->text(), QStringLiteral("Allowed"));
    EXPECT_FALSE(find<QPushButton>("windowControl.allowAccessibility")->isVisibleTo(page.get()));
}

TEST_F(WindowsPageTest, TheSwitchStoresMoveFeedbackAndRefusedChipsAreMarked)
{
    // Refuses the maximize shortcut alone and reports all others as registered, so exactly one
    // chip should be marked.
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
    // Comes after the report is set and before the page opens, so that the page starts with the
    // refusal already known.
    services.hotkeyManager.start();
    open();
    auto* feedback = find<ToggleSwitch>("windowControl.showMoveFeedback");
    EXPECT_EQ(feedback->accessibleName(), QStringLiteral("Show Move Feedback"));
    EXPECT_TRUE(feedback->isChecked());
    feedback->click();
    // Lets queued updates run before the store and the switch are read.
    QApplication::processEvents();
    EXPECT_FALSE(services.settingsStore.windowControlSettings().showsMoveFeedback);
    EXPECT_FALSE(feedback->isChecked());

    // Chips are named by a fixed prefix followed by the command's id, so the names are built from
    // the commands themselves.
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

// The count changes in the store while the page is open, so the page has to follow the store
// without being reopened. Going from two keys to three adds Shift to the default Ctrl+Alt, and the
// label changes with it; going back to two hides the third picker.
TEST_F(WindowsPageTest, TheTilingCountAddsAThirdPickerAndTheKeysFollow)
{
    open();
    services.settingsStore.setWindowTilingModifierCount(3);
    EXPECT_EQ(find<QLabel>("windowControl.tilingKeys")->text(), QStringLiteral("Ctrl+Alt+Shift+←/→/↑/↓"));
    EXPECT_TRUE(find<QWidget>("windowControl.tilingModifier3")->isVisibleTo(page.get()));
    services.settingsStore.setWindowTilingModifierCount(2);
    EXPECT_FALSE(find<QWidget>("windowControl.tilingModifier3")->isVisibleTo(page.get()));
}

TEST_F(WindowsPageTest, AllowAccessibilityAsksThenOpensTheGuide)
{
    open();
    find<QPushButton>("windowControl.allowAccessibility")->click();
    // The guide pointer can be null, and the next lines dereference it.
    ASSERT_NE(page->accessibilityGuide(), nullptr);
    EXPECT_TRUE(page->accessibilityGuide()->isVisible());
    page->accessibilityGuide()->close();
}

// Opens the guide directly, without the page, on the same kind of fake services.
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

// Separates learning about the permission from closing. Check Again leaves the guide open while
// the permission is missing; a refresh from elsewhere changes only the text; Check Again after the
// grant closes it with the accepted result.
TEST_F(GuideTest, StaysOpenWhileThePermissionIsMissingAndClosesOnCheckAgainOnceGranted)
{
    open();
    EXPECT_EQ(find<SymbolLabel>("accessibilityGuide.status")->text(),
        QStringLiteral("Assistive technology support is not on yet."));
    EXPECT_FALSE(find<QWidget>("accessibilityGuide.couldNotOpenSettings")->isVisibleTo(guide.get()));

    find<QPushButton>("accessibilityGuide.checkAgain")->click();
    EXPECT_TRUE(guide->isVisible());

    services.trustProvider.trusted = true;
    // Goes through the controller and not the button, as when the permission is noticed by another
    // part of the program.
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
    // Makes the fake report that the system settings could not be opened, which is what brings up
    // the notice.
    services.trustProvider.opensSystemSettings = false;
    open();
    find<QPushButton>("accessibilityGuide.openSettings")->click();
    EXPECT_TRUE(find<QWidget>("accessibilityGuide.couldNotOpenSettings")->isVisibleTo(guide.get()));
    find<QPushButton>("accessibilityGuide.close")->click();
    EXPECT_FALSE(guide->isVisible());
}

TEST_F(GuideTest, TabMovesARingThroughItsButtons)
{
    open();
    // Without an active window there is no focus widget, and the key presses below would have no
    // target.
    guide->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(guide.get()));
    auto* ring = guide->findChild<FocusRing*>();
    ASSERT_NE(ring, nullptr);
    QStringList ringed;
    for (int i = 0; i < 3; ++i) {
        // The focus widget is looked up anew in each round because the previous Tab has moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_NE(ring->ringed(), nullptr);
        EXPECT_EQ(ring->ringed(), QApplication::focusWidget());
        ringed << ring->ringed()->objectName();
    }
    // Three different names prove that the focus moves on. A focus that went back and forth
    // between two buttons would give a set of two.
    EXPECT_EQ(QSet<QString>(ringed.begin(), ringed.end()).size(), 3) << ringed.join(u',').toStdString();
}

}  // namespace
}  // namespace lumaro
