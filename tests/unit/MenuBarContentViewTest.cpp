/*
 * Builds the tray menu on top of fake services and compares its rows, enabled states, shortcuts,
 * calls and colours with what those services and the settings say. A test first sets the fake
 * answers or the store, then calls makeMenu, which fills the menu without showing it. To check
 * later changes, a test alters the answers and emits aboutToShow, the signal a menu sends before
 * it opens, and reads the rows again. The text of a row serves as its identity throughout, so
 * changed wording affects the lookups too.
 */
#include "Views/Menu/MenuBarContentView.h"

#include "Platform/Localizer.h"
#include "Settings/SettingsStore.h"
#include "Views/Shell/SceneColorScheme.h"
#include "Views/Shell/SceneLanguage.h"
#include "fakes/FakeMenuBarServices.h"
#include "fakes/FakeUserDefaults.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QWidgetAction>

#include <gtest/gtest.h>

using namespace lumaro;
using namespace lumaro::testing;

namespace {

const QString separator = QStringLiteral("---");

class MenuBarContentViewTest : public ::testing::Test {
protected:
    // The explicit rebuild gives the menu its rows before any opening, so the services have to be
    // set up before this call. The menu uses the fixture's members and is meant to be dropped
    // before them, as a local of the test is.
    std::unique_ptr<MenuBarContentView> makeMenu(BundleInfo bundle = {{}, "1.4", "27"})
    {
        auto menu = std::make_unique<MenuBarContentView>(
            services, DistributionConfiguration {}, bundle, language, colorScheme, systemLocalizer);
        menu->rebuild();
        return menu;
    }

    // Each row as its text, with "(off)" after a disabled one; separators as "---".
    static QStringList rows(const QMenu& menu)
    {
        // An action text writes a literal ampersand as two, since a single one marks a mnemonic;
        // the pair is folded back so that expected rows read as the user sees them. Separators are
        // handled first, as they have no text worth comparing.
        QStringList rows;
        for (const QAction* action : menu.actions()) {
            if (action->isSeparator())
                rows << separator;
            else
                rows << action->text().replace(QStringLiteral("&&"), QStringLiteral("&"))
                        + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
        }
        return rows;
    }

    // Matches the raw action text exactly, without the "(off)" that rows adds, and returns null
    // when no row has it. The tests use the result directly, so they must ask only for rows that
    // the current answers produce.
    static QAction* item(const QMenu& menu, const QString& text)
    {
        for (QAction* action : menu.actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    FakeMenuBarServices services;
    FakeUserDefaults defaults;
    // The order of these members matters: the store is built on the defaults, and the language and
    // colour scheme are built on the store, so each has to be declared after what it uses.
    SettingsStore store {defaults};
    SceneLanguage language {store, QLocale(QLocale::English, QLocale::UnitedStates)};
    SceneColorScheme colorScheme {store, [] { return ColorScheme::light; }};
    Localizer systemLocalizer {QLocale(QLocale::English, QLocale::UnitedStates)};
};

}  // namespace

TEST_F(MenuBarContentViewTest, ListsEveryRowInOrderWithTheServicesAnswers)
{
    // Screen 2 exists but is not reachable, so its row is listed and disabled; of the four
    // directions only the right one is on.
    services.screens = {1, 2, 3};
    services.reachableScreens = {1, 3};
    services.reachableDirections = {ScreenDirection::right};
    const auto menu = makeMenu();
    const QStringList expected {
        "Lumaro (off)",
        separator,
        "Jump to Screen 1",
        "Jump to Screen 2 (off)",
        "Jump to Screen 3",
        separator,
        "Jump Left (off)",
        "Jump Right",
        "Jump Up (off)",
        "Jump Down (off)",
        separator,
        "Show Screen Overlay",
        "Find Cursor",
        separator,
        "About Lumaro...",
        "Check for Updates... (off)",
        "Preferences...",
        separator,
        "Direct Version · 1.4 (27) (off)",
        "Quit Lumaro",
    };
    EXPECT_EQ(rows(*menu), expected);
    EXPECT_EQ(item(*menu, "Preferences...")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_EQ(item(*menu, "Quit Lumaro")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

TEST_F(MenuBarContentViewTest, WithoutManagedDisplaysOnlyTheScreenRowsGoAndTheDirectionsAreOff)
{
    const auto menu = makeMenu();
    const QStringList shown = rows(*menu);
    // An empty filter result means that no screen row is left, whereas the four direction rows
    // stay in place and are merely disabled.
    EXPECT_FALSE(shown.filter(QStringLiteral("Jump to Screen")).size());
    for (const char* direction : {"Jump Left (off)", "Jump Right (off)", "Jump Up (off)", "Jump Down (off)"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(direction))) << direction;
    EXPECT_TRUE(shown.contains(QStringLiteral("Show Screen Overlay")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Find Cursor")));
}

TEST_F(MenuBarContentViewTest, EnabledStatesAreReadAgainEachTimeTheMenuOpens)
{
    services.screens = {1};
    const auto menu = makeMenu();
    // The first reading fixes the starting point, so the later one proves a change and not a state
    // that was on from the beginning.
    EXPECT_FALSE(item(*menu, "Jump Up")->isEnabled());
    EXPECT_FALSE(item(*menu, "Check for Updates...")->isEnabled());

    services.screens = {1, 2};
    services.reachableScreens = {2};
    services.reachableDirections = {ScreenDirection::up};
    services.updatesCanCheck = true;
    // The signal stands in for opening the menu. The row for screen 2 did not exist before, so the
    // opening has to renew the rows as well as their states, and the items are looked up afresh
    // rather than kept from before it.
    emit menu->aboutToShow();
    EXPECT_TRUE(item(*menu, "Jump Up")->isEnabled());
    EXPECT_TRUE(item(*menu, "Jump to Screen 2")->isEnabled());
    EXPECT_FALSE(item(*menu, "Jump to Screen 1")->isEnabled());
    EXPECT_TRUE(item(*menu, "Check for Updates...")->isEnabled());
}

TEST_F(MenuBarContentViewTest, EachItemCallsItsService)
{
    services.screens = {2};
    services.reachableScreens = {2};
    services.reachableDirections = {ScreenDirection::left, ScreenDirection::down};
    services.updatesCanCheck = true;
    const auto menu = makeMenu();
    // Triggering a disabled action does nothing, so everything used here was made reachable or
    // available above. The overlay and cursor rows both go through handle, and only the recorded
    // commands in services.handled tell them apart.
    for (const char* text : {"Jump to Screen 2", "Jump Left", "Jump Down", "Show Screen Overlay",
             "Find Cursor", "Check for Updates...", "Preferences...", "Quit Lumaro"})
        item(*menu, text)->trigger();
    EXPECT_EQ(services.calls,
        QStringList({"moveToScreen 2", "moveToDirectionalScreen left", "moveToDirectionalScreen down",
            "handle", "handle", "checkForUpdates", "openPreferences", "quit"}));
    EXPECT_EQ(services.handled, (std::vector {HotkeyCommand::showOverlay(), HotkeyCommand::findCursor()}));
}

TEST_F(MenuBarContentViewTest, TheTextsFollowTheLanguageSetting)
{
    services.screens = {1};
    const auto menu = makeMenu();
    // The language changes after the menu was built, so the Japanese rows can only come from the
    // refresh on opening. Screen 1 is still off because nothing made it reachable.
    store.setLanguage(AppLanguage::japanese);
    emit menu->aboutToShow();
    EXPECT_TRUE(rows(*menu).contains(QStringLiteral("画面 1 へジャンプ (off)")));
    EXPECT_TRUE(rows(*menu).contains(QStringLiteral("Lumaro を終了")));
}

TEST_F(MenuBarContentViewTest, TheCaptionNamesTheChannelAndTheVersion)
{
    const struct {
        BundleInfo bundle;
        const char* caption;
    } cases[] = {
        {{{}, "1.4", "27"}, "Direct Version · 1.4 (27) (off)"},
        {{{}, "1.4", ""}, "Direct Version · 1.4 (off)"},
        {{{}, "", "27"}, "Direct Version · \u2014 (27) (off)"},
        {{{}, "", ""}, "Direct Version · \u2014 (off)"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.caption);
        const auto menu = makeMenu(entry.bundle);
        // The caption is the second row from the end, with only the quit row after it.
        EXPECT_EQ(rows(*menu).at(rows(*menu).size() - 2), QString::fromUtf8(entry.caption));
    }
}

TEST_F(MenuBarContentViewTest, TheTitleAndCaptionTakeTheColoursOfTheChosenAppearance)
{
    store.setAppearance(AppearanceMode::dark);
    const auto menu = makeMenu();
    const QPalette dark = SceneColorScheme::palette(ColorScheme::dark);
    // The title and caption are disabled rows with a label inside, so the label is drawn with its
    // Disabled colours. Those are compared with the Active colours of the dark palette, which
    // shows that the menu puts the chosen colours there and does not leave the usual greyed text.
    const auto labelColour = [&](QAction* row) {
        return qobject_cast<QLabel*>(qobject_cast<QWidgetAction*>(row)->defaultWidget())
            ->palette()
            .color(QPalette::Disabled, QPalette::WindowText);
    };
    EXPECT_EQ(labelColour(menu->actions().first()), dark.color(QPalette::Active, QPalette::WindowText));
    EXPECT_EQ(labelColour(menu->actions().at(menu->actions().size() - 2)),
        dark.color(QPalette::Active, QPalette::PlaceholderText));
}
