#pragma once

#include "Platform/DBus/DesktopPortalSettings.h"
#include "Services/Accessibility/AccessibilityPermissionController.h"
#include "Services/Displays/CursorMover.h"
#include "Services/Displays/ScreenManager.h"
#include "Services/Shortcuts/HotkeyManager.h"
#include "Services/Updates/AppUpdateController.h"
#include "Services/WindowControl/ActiveWindowMoveManager.h"
#include "Settings/LaunchAtLoginController.h"
#include "Settings/SettingsStore.h"
#include "Views/SettingsWindow/SettingsWindowEnvironment.h"
#include "Views/Shell/SceneColorScheme.h"
#include "Views/Shell/SceneLanguage.h"
#include "fakes/FakeAXWindowMoving.h"
#include "fakes/FakeAccessibilityTrustProvider.h"
#include "fakes/FakeActiveWindowFocusing.h"
#include "fakes/FakeCursorController.h"
#include "fakes/FakeHotkeyRegistrar.h"
#include "fakes/FakeKeyboardShortcutSettings.h"
#include "fakes/FakeLaunchAtLoginService.h"
#include "fakes/FakeScreenProvider.h"
#include "fakes/FakeUpdateServices.h"
#include "fakes/FakeWindowLocator.h"
#include "fakes/ManualAnimationClock.h"
#include "fakes/ManualScheduler.h"

#include <QDBusConnection>

#include <memory>

namespace lumaro::testing {

// Every shared object the settings window hands its pages, each on fakes of its seams, over the given
// user defaults; the desktop's settings come from no portal (light, animations on), and time moves
// only when the test advances the scheduler. Build a window or a page with environment().
class SettingsWindowServices {
public:
    // Without an update configuration, a build that has no update feed.
    explicit SettingsWindowServices(
        UserDefaults& defaults, QStringList launchArguments = {}, UpdateConfiguration updates = {})
        : m_defaults(defaults)
        , m_launchArguments(std::move(launchArguments))
        , m_updates(std::move(updates))
    {
    }

    // The displays the screen manager reads on its next refresh.
    FakeScreenProvider& screenProvider() { return m_screenProvider; }

    SettingsWindowEnvironment environment()
    {
        return {m_defaults, settingsStore, screenManager, cursorMover, hotkeyManager, launchAtLoginController,
            updateController, permissionController, windowMoveManager, keyboardShortcutSettings, language,
            colorScheme, desktopSettings, scheduler,
            [this] {
                auto clock = std::make_unique<ManualAnimationClock>();
                clocks.push_back(clock.get());
                return clock;
            },
            m_launchArguments, [this] { return hasTrayHost; }};
    }

private:
    class NoActiveApplication final : public ActiveApplicationProviding {
    public:
        std::optional<ActiveApplication> activeApplication() override { return std::nullopt; }
    };

    UserDefaults& m_defaults;
    QStringList m_launchArguments;
    UpdateConfiguration m_updates;
    QStringList m_permissionLog;
    FakeScreenProvider m_screenProvider;
    FakeCursorController m_cursorController;
    FakeWindowLocator m_windowLocator;
    FakeActiveWindowFocusing m_focusing;
    std::shared_ptr<FakeAXWindowMoving> m_windowMover = std::make_shared<FakeAXWindowMoving>();
    NoActiveApplication m_activeApplication;
    std::unique_ptr<FakeHotkeyRegistrar> m_ownedRegistrar = std::make_unique<FakeHotkeyRegistrar>();
    std::unique_ptr<FakeAccessibilityTrustProvider> m_ownedTrustProvider
        = std::make_unique<FakeAccessibilityTrustProvider>(m_permissionLog);

public:
    // The seams behind the shortcut manager and the permission controller, for the test to steer.
    FakeHotkeyRegistrar& registrar = *m_ownedRegistrar;
    FakeAccessibilityTrustProvider& trustProvider = *m_ownedTrustProvider;
    // The managed screen numbers the shortcut manager reads.
    std::vector<int> screenIndices {1, 2};
    FakeKeyboardShortcutSettings keyboardShortcutSettings;
    SettingsStore settingsStore {m_defaults};
    ScreenManager screenManager {m_screenProvider, settingsStore, 8};
    CursorMover cursorMover {screenManager, m_cursorController, m_windowLocator, nullptr,
        [] { return false; }, [] {}, [](Point) {}, [] {}};
    HotkeyManager hotkeyManager {settingsStore, [this] { return screenIndices; }, std::move(m_ownedRegistrar),
        [](const HotkeyCommand&) {}};
    // Calls to the login-item service, in order.
    QStringList launchAtLoginLog;

private:
    std::unique_ptr<FakeLaunchAtLoginService> m_ownedLaunchAtLoginService
        = std::make_unique<FakeLaunchAtLoginService>(launchAtLoginLog);

public:
    // The login-item service behind the controller, for the test to steer.
    FakeLaunchAtLoginService& launchAtLoginService = *m_ownedLaunchAtLoginService;
    LaunchAtLoginController launchAtLoginController {std::move(m_ownedLaunchAtLoginService)};
    ManualScheduler scheduler;
    QStringList updateLog;
    RecordingDockIcon updateDockIcon {updateLog};
    AppUpdateController updateController {
        AppUpdateController::Environment {m_updates, m_defaults, scheduler, [] { return QDateTime(); },
            std::make_unique<FakeUpdateDownloader>(updateLog),
            std::make_unique<FakeUpdateInstaller>(updateLog), std::make_unique<FakeUpdateWindow>(updateLog),
            updateDockIcon, QString(), QStringLiteral("lumaro"), [](const QString&) {}},
        [] { return false; }};
    AccessibilityPermissionController permissionController {std::move(m_ownedTrustProvider), std::nullopt};
    ActiveWindowMoveManager windowMoveManager {screenManager, m_activeApplication, m_windowMover, m_focusing,
        [] { return true; }, [](const ActiveWindowMoveResult&, const std::optional<DisplayInfo>&) {}};
    DesktopPortalSettings desktopSettings {QDBusConnection(QStringLiteral("no portal"))};
    SceneLanguage language {settingsStore, QLocale(QLocale::English, QLocale::UnitedStates)};
    SceneColorScheme colorScheme {settingsStore, [] { return ColorScheme::light; }};
    // The animation clocks of the tours made so far, oldest first.
    std::vector<ManualAnimationClock*> clocks;
    // Whether a tray runs to show the tray icon, as the pages ask.
    bool hasTrayHost = true;
};

}  // namespace lumaro::testing
