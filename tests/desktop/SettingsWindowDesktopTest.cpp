/*
 * Drives the settings window with real key presses and checks which tab it shows and what lands in
 * the settings file. The fixture builds its parts in order: a temporary directory, a defaults
 * store on it, then, on the first openWindow(), the services and the host that opens the window.
 * Tests prepare values through `defaults` and check them through stored(), so a pass means the
 * value was written out and not just held in memory. The last test saves pictures and runs only
 * when an environment variable names a directory.
 */
#include "support/DesktopTest.h"
#include "support/SettingsKeys.h"

#include "Settings/UserDefaults.h"
#include "Views/SettingsWindow/PreferencesView.h"
#include "Views/SettingsWindow/SettingsWindowHost.h"
#include "Views/SettingsWindow/Tour/LumaroQuickTourView.h"
#include "fakes/SettingsWindowServices.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace lumaro;
using namespace std::chrono_literals;
using lumaro::testing::settingsDomain;
using lumaro::testing::tabKey;
using lumaro::testing::workflowKey;

namespace {

// The settings window in this process, on the real X server, over a settings file of its own.
class SettingsWindowDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        // A skip in the base SetUp() returns from that function alone, so it has to be checked
        // here before more is built.
        if (IsSkipped())
            return;
        ASSERT_TRUE(directory.isValid());
        defaults = std::make_unique<JsonFileUserDefaults>(directory.path(), settingsDomain);
    }

    void TearDown() override
    {
        host.reset();
        services.reset();
    }

    // The window as a user opens it, in front and with the keyboard focus.
    PreferencesView& openWindow()
    {
        // Services and host are made on the first call and then kept. A test can therefore fill
        // `defaults` before the window reads it, and a second call reopens the window through the
        // same host.
        if (!services)
            services = std::make_unique<lumaro::testing::SettingsWindowServices>(*defaults);
        if (!host)
            host = std::make_unique<SettingsWindowHost>(services->environment());
        PreferencesView& window = host->open();
        window.activateWindow();
        EXPECT_TRUE(waitUntil([&] { return window.isActiveWindow(); }))
            << "the settings window did not get focus";
        return window;
    }

    // A value as a fresh reader of the settings file finds it.
    std::optional<QString> stored(const QString& key) const
    {
        return JsonFileUserDefaults(directory.path(), settingsDomain).string(key);
    }

    // Tabs are told apart by the object name of their page, so the result does not depend on the
    // language of the labels. The window must have a child named "settingsTabs".
    static QString shownTab(PreferencesView& window)
    {
        return window.findChild<QTabWidget*>(QStringLiteral("settingsTabs"))->currentWidget()->objectName();
    }

    // A failed ASSERT_TRUE leaves only this helper: the test counts as failed but goes on with its
    // next line.
    static void press(const QString& keys) { ASSERT_TRUE(xdotool({QStringLiteral("key"), keys})); }

    // Members are destroyed from the last to the first, so the directory and its files outlive
    // everything that uses them.
    QTemporaryDir directory;
    std::unique_ptr<JsonFileUserDefaults> defaults;
    std::unique_ptr<lumaro::testing::SettingsWindowServices> services;
    std::unique_ptr<SettingsWindowHost> host;
};

}  // namespace

TEST_F(SettingsWindowDesktopTest, OpensOnTheStoredTabAndAKeyboardPickOfWindowsStoresItUnderBothKeys)
{
    // The stored value and the page's object name differ: "displays" opens the page named
    // "screens". Opening must not rewrite the one into the other.
    defaults->setString(tabKey, QStringLiteral("displays"));
    PreferencesView& window = openWindow();
    EXPECT_EQ(shownTab(window), QStringLiteral("screens"));
    EXPECT_EQ(stored(tabKey), QStringLiteral("displays")) << "opening rewrote the stored tab";

    window.findChild<QTabWidget*>(QStringLiteral("settingsTabs"))->tabBar()->setFocus();
    // Two steps, since one other tab lies between "screens" and "windows".
    press(QStringLiteral("Right"));
    press(QStringLiteral("Right"));
    ASSERT_TRUE(waitUntil([&] { return shownTab(window) == QStringLiteral("windows"); }));
    // Read without waiting: both keys must be in the file by the time the tab shows.
    EXPECT_EQ(stored(tabKey), QStringLiteral("windows"));
    EXPECT_EQ(stored(workflowKey), QStringLiteral("windows"));
}

TEST_F(SettingsWindowDesktopTest, AStartHereButtonSwitchesTheTabButLeavesTheWorkflowPage)
{
    // No tab is stored here, and the workflow value alone must not choose one, so the window opens
    // on "startHere".
    defaults->setString(workflowKey, QStringLiteral("windows"));
    PreferencesView& window = openWindow();
    ASSERT_EQ(shownTab(window), QStringLiteral("startHere"));

    auto* configure = window.findChild<QPushButton*>(QStringLiteral("startHereFindAppButton"));
    configure->setFocus();
    press(QStringLiteral("space"));
    ASSERT_TRUE(waitUntil([&] { return shownTab(window) == QStringLiteral("cursorAndApps"); }));
    EXPECT_EQ(stored(tabKey), QStringLiteral("cursorAndApps"));
    // Unlike a pick in the tab bar, the button changes the stored tab only.
    EXPECT_EQ(stored(workflowKey), QStringLiteral("windows"));
}

TEST_F(SettingsWindowDesktopTest, ClosingAndReopeningKeepsTheTab)
{
    PreferencesView& window = openWindow();
    window.findChild<QTabWidget*>(QStringLiteral("settingsTabs"))->setCurrentIndex(4);
    ASSERT_EQ(stored(tabKey), QStringLiteral("settings"));

    press(QStringLiteral("ctrl+w"));
    ASSERT_TRUE(waitUntil([&] { return host->window() == nullptr; })) << "Ctrl+W did not close the window";

    PreferencesView& reopened = openWindow();
    EXPECT_EQ(shownTab(reopened), QStringLiteral("settings"));
}

// Not a check: with LUMARO_SCREENSHOT_DIR set, saves the Start Here page with its tour in light and dark,
// in English, Japanese and Simplified Chinese, for the documentation.
TEST_F(SettingsWindowDesktopTest, StartHereScreenshots)
{
    const QString target = qEnvironmentVariable("LUMARO_SCREENSHOT_DIR");
    if (target.isEmpty())
        GTEST_SKIP() << "LUMARO_SCREENSHOT_DIR is not set";
    QDir().mkpath(target);
    const struct {
        AppearanceMode appearance;
        AppLanguage language;
        LumaroQuickTourStep step;
        const char* name;
    } shots[] = {
        {AppearanceMode::light, AppLanguage::english, LumaroQuickTourStep::jumpCursor, "start-here-light-en"},
        {AppearanceMode::dark, AppLanguage::english, LumaroQuickTourStep::findApp, "start-here-dark-en"},
        {AppearanceMode::light, AppLanguage::japanese, LumaroQuickTourStep::moveWindow,
            "start-here-light-ja"},
        {AppearanceMode::dark, AppLanguage::japanese, LumaroQuickTourStep::finish, "start-here-dark-ja"},
        {AppearanceMode::light, AppLanguage::simplifiedChinese, LumaroQuickTourStep::findApp,
            "start-here-light-zh_CN"},
        {AppearanceMode::dark, AppLanguage::simplifiedChinese, LumaroQuickTourStep::finish,
            "start-here-dark-zh_CN"},
    };
    for (const auto& shot : shots) {
        services = std::make_unique<lumaro::testing::SettingsWindowServices>(
            *defaults, QStringList {LumaroQuickTourView::pauseArgument});
        host.reset();
        // Set before openWindow(), so the window is built in this look and language.
        services->settingsStore.setAppearance(shot.appearance);
        services->settingsStore.setLanguage(shot.language);
        PreferencesView& window = openWindow();
        auto* tour = window.findChild<LumaroQuickTourView*>();
        auto* next = window.findChild<QAbstractButton*>(QStringLiteral("quickTourNext"));
        // The tour itself is asked for its step, so no click count depends on the order of the
        // steps. The wanted step must lie ahead of the one the tour opens on.
        while (tour->playback().step() != shot.step)
            next->click();
        // The step's end pose.
        services->scheduler.advance(160ms);
        for (auto* clock : services->clocks)
            clock->advance(LumaroQuickTourView::poseDuration);
        QApplication::processEvents();
        window.grab().save(
            target + QLatin1Char('/') + QString::fromLatin1(shot.name) + QStringLiteral(".png"));
        window.close();
    }
}
