#include "App/LumaroApp.h"

#include "Models/BundleInfo.h"
#include "Platform/PrimaryScreenGeometry.h"
#include "Platform/X11Compositor.h"
#include "Services/X11HotkeyRegistrar.h"
#include "Views/AnimationClock.h"
#include "Services/AccessibilityPermissionPromptPanel.h"
#include "Services/SystemAccessibilityTrustProvider.h"
#include "Views/QtOverlayWindowFactory.h"

#include <QDBusConnection>

#include <QCoreApplication>

namespace lumaro {

namespace {
constexpr int managedDisplayLimit = 8;
constexpr std::chrono::milliseconds overlayDismissDelay{1500};
}

LumaroApp::LumaroApp(UserDefaults& defaults, std::unique_ptr<X11Connection> x11,
                     std::unique_ptr<X11Connection> screenChanges)
    : m_x11(std::move(x11))
    , m_desktopSettings(QDBusConnection::sessionBus())
    , m_settingsStore(defaults)
    , m_permissionController(std::make_unique<SystemAccessibilityTrustProvider>(), BundleInfo::fromBuild().identifier)
    , m_permissionPromptController(
          m_permissionController, [this] { return m_settingsStore.appearance(); },
          std::make_unique<QtAccessibilityPermissionPromptWindowFactory>(
              m_systemLocalizer,
              AccessibilityPermissionPromptEnvironment{
                  [this] { return m_cursorController.location(); },
                  [this] { return m_screenProvider.currentDisplays(); }, rootGeometryFromPrimaryScreen,
                  isX11Compositing, [this] { return m_desktopSettings.reducesMotion(); },
                  [this] { return m_desktopSettings.colorScheme(); }}))
    , m_screenProvider(*m_x11)
    , m_screenManager(m_screenProvider, m_settingsStore, managedDisplayLimit)
    , m_screenChangeWatcher(std::move(screenChanges))
    , m_cursorController(*m_x11)
    , m_overlayWindowController([this] { return m_screenManager.displays(); },
                                [this] { return m_screenManager.managedDisplays(); },
                                [this] { return m_settingsStore.appearance(); },
                                [this] { return m_cursorController.location(); },
                                std::make_unique<QtOverlayWindowFactory>(
                                    m_systemLocalizer,
                                    QtOverlayWindowFactory::Environment{
                                        rootGeometryFromPrimaryScreen, isX11Compositing,
                                        [this] { return m_desktopSettings.reducesMotion(); },
                                        [this] { return m_desktopSettings.colorScheme(); },
                                        [] { return std::make_unique<FrameAnimationClock>(); }}),
                                overlayDismissDelay, m_scheduler)
    , m_windowLocator(*m_x11, static_cast<int32_t>(QCoreApplication::applicationPid()))
    , m_cursorMover(
          m_screenManager, m_cursorController, m_windowLocator, nullptr, [this] { return canUseActiveWindowFocus(); },
          [this] { m_permissionPromptController.present(); },
          [this](Point point) { m_overlayWindowController.findCursor(point); },
          [this] { m_overlayWindowController.findCursor(); })
    , m_commandHandler(m_cursorMover, m_overlayWindowController)
    , m_hotkeyManager(
          m_settingsStore, [this] { return m_screenManager.managedScreenIndices(); },
          std::make_unique<X11HotkeyRegistrar>(), [this](const HotkeyCommand& command) { m_commandHandler(command); })
{
    QObject::connect(&m_screenChangeWatcher, &RandrScreenChangeWatcher::screenParametersChanged, &m_screenManager,
                     &ScreenManager::screenConfigurationChanged);
    QObject::connect(&m_screenManager, &ScreenManager::displaysChanged, &m_hotkeyManager,
                     &HotkeyManager::refreshScreenIndices);
}

bool LumaroApp::canUseActiveWindowFocus()
{
    m_permissionController.refresh();
    return m_permissionController.status() == AccessibilityPermissionStatus::authorized;
}

void LumaroApp::start()
{
    m_hotkeyManager.start();
}

}  // namespace lumaro
