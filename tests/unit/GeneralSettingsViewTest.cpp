/*
 * Checks the status rows and notes of the general settings page. Most tests call static functions
 * that turn a state into text, a symbol, an attention mark and the tab to open, so they need no
 * widgets. The last test builds the real preferences window on fake services, because it is about
 * what the label and the button end up showing.
 */
#include "Views/SettingsWindow/Pages/GeneralSettingsView.h"

#include "Views/SettingsWindow/PreferencesView.h"
#include "fakes/FakeUserDefaults.h"
#include "fakes/SettingsWindowServices.h"
#include "support/English.h"
#include "support/Hotkeys.h"
#include "support/SettingsKeys.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace lumaro {
namespace {

using testing::english;
using testing::refused;

// Builds a state with the wanted number of registered commands. The screen numbers repeat from 1
// to 8, so 24 commands are three rounds of the same eight; the status text depends on how many
// there are.
HotkeyRegistrationState state(int registered, std::vector<HotkeyRegistrationFailure> failures = {})
{
    HotkeyRegistrationState result;
    for (int i = 0; i < registered; ++i)
        result.registeredCommands.push_back(HotkeyCommand::jumpScreen(1 + i % 8));
    result.failures = std::move(failures);
    return result;
}

TEST(GeneralSettingsViewTest, SaysHowTheGlobalShortcutsStand)
{
    // A failure without a command means that the shortcut handler itself could not be installed,
    // and its code is put in the text. Failures with a command are merely counted, as in "12
    // active, 2 unavailable". Having no shortcuts at all is a normal state and asks for no
    // attention.
    const struct {
        HotkeyRegistrationState state;
        const char* text;
        bool needsAttention;
    } cases[] = {
        {state(0), "Global shortcuts are inactive", false},
        {state(24), "24 global shortcuts active", false},
        {state(12, {refused(HotkeyCommand::findCursor()), refused(HotkeyCommand::showOverlay())}),
            "12 active, 2 unavailable", true},
        // A handler that could not be installed wins over the counts, wherever it stands.
        {state(3, {refused(HotkeyCommand::findCursor()), refused(std::nullopt, -50)}),
            "Global shortcut monitoring could not start (-50).", true},
        {state(0, {refused(std::nullopt, -1)}), "Global shortcut monitoring could not start (-1).", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GeneralSettingsView::globalShortcutStatus(c.state, english()), QString::fromUtf8(c.text));
        // The row is checked beside the plain text because the symbol must follow needsAttention,
        // while the tab stays the same in good and bad states.
        const auto row = GeneralSettingsView::shortcutsStatus(c.state, english());
        EXPECT_EQ(row.needsAttention, c.needsAttention) << c.text;
        EXPECT_STREQ(
            row.symbol, c.needsAttention ? "exclamationmark.triangle.fill" : "checkmark.circle.fill");
        EXPECT_EQ(row.tab, PreferencesTabSelection::cursorAndApps);
    }
}

TEST(GeneralSettingsViewTest, PointsEachSetupRowAtTheTabThatFixesIt)
{
    const auto missing
        = GeneralSettingsView::accessibilityStatus(AccessibilityPermissionStatus::notAuthorized, english());
    EXPECT_EQ(missing.status, QStringLiteral("Required for minimized windows and window control"));
    EXPECT_STREQ(missing.symbol, "lock.fill");
    EXPECT_STREQ(missing.buttonTitle, "Allow");
    EXPECT_TRUE(missing.needsAttention);
    EXPECT_EQ(missing.tab, PreferencesTabSelection::windows);

    // Granting the permission changes the text, the button title and the attention mark together.
    const auto granted
        = GeneralSettingsView::accessibilityStatus(AccessibilityPermissionStatus::authorized, english());
    EXPECT_EQ(granted.status, QStringLiteral("Allowed"));
    EXPECT_STREQ(granted.buttonTitle, "Review");
    EXPECT_FALSE(granted.needsAttention);

    // With two displays detected and none managed the row asks for attention; with both managed it
    // does not.
    const auto none = GeneralSettingsView::screensStatus(0, 2, english());
    EXPECT_EQ(none.status, QStringLiteral("0 managed of 2 detected"));
    EXPECT_STREQ(none.symbol, "exclamationmark.triangle.fill");
    EXPECT_TRUE(none.needsAttention);
    EXPECT_EQ(none.tab, PreferencesTabSelection::screens);
    EXPECT_FALSE(GeneralSettingsView::screensStatus(2, 2, english()).needsAttention);
}

TEST(GeneralSettingsViewTest, NotesWhyLaunchAtLoginCannotBeUsed)
{
    using Kind = GeneralSettingsView::LaunchAtLoginNote::Kind;
    // The two texts differ so that a case can tell which was chosen: failure is passed as the
    // error of an attempt, reason as the explanation for being unavailable.
    const std::optional<QString> failure = QStringLiteral("The folder ~/.config/autostart is read-only.");
    const std::optional<QString> reason
        = QStringLiteral("The folder ~/.config/autostart cannot be written to.");
    // The status is looked at before the error. When approval is needed or the feature is
    // unavailable, the error is passed over, and a given reason replaces the general sentence. The
    // error text appears for the disabled status, and without an error there is no note.
    const struct {
        LaunchAtLoginStatus status;
        std::optional<QString> reason;
        std::optional<QString> error;
        Kind kind;
        QString text;
    } cases[] = {
        {LaunchAtLoginStatus::enabled, std::nullopt, std::nullopt, Kind::none, {}},
        {LaunchAtLoginStatus::disabled, std::nullopt, std::nullopt, Kind::none, {}},
        {LaunchAtLoginStatus::requiresApproval, std::nullopt, failure, Kind::needsApproval,
            QStringLiteral("Launch at Login needs approval in the system settings.")},
        {LaunchAtLoginStatus::unavailable, std::nullopt, failure, Kind::unavailable,
            QStringLiteral("Launch at Login is unavailable for this app build.")},
        // The service's own descriptions, shown as they are.
        {LaunchAtLoginStatus::unavailable, reason, failure, Kind::unavailable, *reason},
        {LaunchAtLoginStatus::disabled, std::nullopt, failure, Kind::error, *failure},
    };
    for (const auto& c : cases) {
        const auto note = GeneralSettingsView::launchAtLoginNote(c.status, c.reason, c.error, english());
        EXPECT_EQ(note.kind, c.kind);
        EXPECT_EQ(note.text, c.text);
    }
}

// Without an update feed the page says so and the disabled button tells why; with one it promises checks.
TEST(GeneralSettingsViewTest, TheUpdatesSectionSaysWhetherThisBuildUpdatesItself)
{
    // The address and the key are both filled in, while the other case uses a default
    // configuration with neither. The key is 32 filler bytes, since nothing is verified here.
    UpdateConfiguration withFeed;
    withFeed.feedUrl = QUrl(QStringLiteral("https://updates.example/lumaro.json"));
    withFeed.publicKey = QByteArray(32, 'k');
    const struct {
        UpdateConfiguration configuration;
        const char* description;
        bool enabled;
        const char* why;
    } cases[] = {
        {{}, "This build does not update itself. Install new versions the way you installed this one.", false,
            "This build has no update source, so there is nothing to check."},
        {withFeed, "Lumaro checks for signed updates automatically and asks before installing.", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // Declared in the order of dependence: the view is destroyed first, then the services it
        // uses, then the preferences below them. Fresh objects for each case keep one
        // configuration from leaking into the next.
        lumaro::testing::FakeUserDefaults defaults;
        // Stored before the services and the view are built, so that the choice of tab is in place
        // when they first read it.
        defaults.setString(lumaro::testing::tabKey, QStringLiteral("settings"));
        lumaro::testing::SettingsWindowServices services(defaults, {}, c.configuration);
        PreferencesView view(services.environment());
        view.show();
        // The widgets are found by object name, so renaming one in the page means renaming it
        // here.
        EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("updatesDescription"))->text(),
            QString::fromUtf8(c.description));
        const auto* check = view.findChild<QPushButton*>(QStringLiteral("checkForUpdatesButton"));
        EXPECT_EQ(check->isEnabled(), c.enabled);
        // The reason is given both as a tooltip and as the accessible description, so it also
        // reaches users of a screen reader. An enabled button has neither.
        EXPECT_EQ(check->toolTip(), QString::fromUtf8(c.why));
        EXPECT_EQ(check->accessibleDescription(), QString::fromUtf8(c.why));
    }
}

}  // namespace
}  // namespace lumaro
