/*
 * Wires the program together in two phases. The constructor hands out the X connections and builds
 * the services in the order the header declares them; many get closures over `this` that read
 * other members only when called, so some name members built further down. start() then fills the
 * pointers that are null until the event loop runs. Afterwards a key press travels from a
 * registrar through the hotkey manager to the command handler, which drives the cursor,
 * window-move and App Finder services, while a screen change reaches the screen manager and, from
 * there, the hotkeys.
 */
#include "App/LumaroApp.h"

#include "App/CompositionClosures.h"
#include "Models/BundleInfo.h"
#include "Platform/AtSpi/AtSpiAccessibilityTree.h"
#include "Platform/PrimaryScreenGeometry.h"
#include "Platform/Xdg/AutostartEntry.h"
#include "Platform/Xdg/DesktopEntryCatalog.h"
#include "Services/Accessibility/SystemAccessibilityTrustProvider.h"
#include "Services/AppFinder/AppFinderOverlayWindowController.h"
#include "Services/AppFinder/X11AppFinderCycleHotkeyRegistrar.h"
#include "Services/Shortcuts/X11HotkeyRegistrar.h"
#include "Services/Timing/AnimationClock.h"
#include "Services/Updates/NetworkUpdateDownloader.h"
#include "Services/Updates/SystemUpdateInstaller.h"
#include "Settings/SystemLaunchAtLoginService.h"
#include "Views/Accessibility/AccessibilityPermissionPromptPanel.h"
#include "Views/AppFinder/SystemAppFinderOverlayWindowFactory.h"
#include "Views/Overlays/QtOverlayWindowFactory.h"
#include "Views/SettingsWindow/PreferencesView.h"
#include "Views/Updates/UpdateWindowPresenter.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QSystemTrayIcon>

namespace lumaro {

namespace {

constexpr int managedDisplayLimit = 8;
constexpr std::chrono::milliseconds overlayDismissDelay {1500};
// Kept apart from overlayDismissDelay, so changing one leaves the timing of the other overlay
// alone.
constexpr std::chrono::milliseconds appFinderOverlayDismissDelay {1500};
// The focus listener's requests wait as long as a focus return's.
constexpr std::chrono::milliseconds focusListenerTimeout {200};

// The later of two X server times (0: no press yet); they wrap around every 49.7 days.
std::uint32_t laterServerTime(std::uint32_t first, std::uint32_t second)
{
    // Zero must be sorted out before the subtraction, which would take it for a real time. With
    // one zero the other value wins; with two the result is 0, still meaning no press.
    if (first == 0 || second == 0)
        return first == 0 ? second : first;
    // The unsigned difference wraps and its sign tells which time is later, provided the two lie
    // less than half the range, about 24.8 days, apart. With first = 5, just after a wrap, and
    // second = 4294967290, just before it, the difference is 11, so first is returned although it
    // is the smaller number. A plain comparison would pick second.
    return static_cast<std::int32_t>(first - second) >= 0 ? first : second;
}

// Gives one frame per display in the same order, and an empty list when there are no displays.
std::vector<Rect> screenFrames(const std::vector<DisplayInfo>& displays)
{
    std::vector<Rect> frames;
    frames.reserve(displays.size());
    for (const DisplayInfo& display : displays)
        frames.push_back(display.frame);
    return frames;
}

// Whether the desktop runs a tray that shows the tray icon: a StatusNotifierItem host, as Qt found one or
// not when it first looked, or an XEmbed system tray now.
bool trayHostRuns()
{
    // Callers get this function itself rather than a stored answer, so the launch window gate and
    // the settings window can each ask again later.
    return QSystemTrayIcon::isSystemTrayAvailable();
}

// The login entry of this copy of the program; none without a configuration folder to keep it in. An entry
// written by a copy that has since moved, or by another copy, would start nothing or an old version, so ours
// follows the program that runs now.
std::optional<AutostartEntry> launchAtLoginEntry()
{
    const auto directory = AutostartEntry::standardDirectory();
    // The launch-at-login service is built in this case too; it receives the empty optional and
    // has to cope without an entry.
    if (!directory)
        return std::nullopt;
    AutostartEntry entry(*directory,
        SystemLaunchAtLoginService::entryFileName(QStringLiteral(LUMARO_APPLICATION_ID)),
        QCoreApplication::applicationFilePath());
    // A failure here is only logged. The entry is returned all the same, so the launch-at-login
    // service still has a file to work with and the program goes on starting.
    if (const AutostartEntry::Result result = entry.followProgram(); !result.ok()) {
        qWarning("The startup entry %s still starts another copy of Lumaro: %s",
            qUtf8Printable(entry.filePath()), qUtf8Printable(result.detail));
    }
    return entry;
}

// Used wherever the program must tell its own windows from others. Qt returns a 64-bit number, but
// Linux process ids stop at 4194304, so the narrowing loses nothing.
std::int32_t ownProcessIdentifier()
{
    return static_cast<std::int32_t>(QCoreApplication::applicationPid());
}

}  // namespace

// Fills each of the six slots with a connection of its own. They are interchangeable at this
// point; only open() gives each one its role, by position.
LumaroApp::Connections::Made LumaroApp::Connections::connect()
{
    Made made;
    for (X11Connection::Made& connection : made)
        connection = X11Connection::connect();
    return made;
}

// Consumes the array by value, so a failed attempt cannot be repeated with the same connections;
// connect() has to make new ones.
std::optional<LumaroApp::Connections> LumaroApp::Connections::open(Made made, QString* error)
{
    Connections connections;
    auto next = made.begin();
    // The pointers and `next` advance in step, so this list must name as many fields as Made has
    // elements: a seventh field without a larger array would read past its end.
    for (auto* connection : {&connections.main, &connections.screenChanges, &connections.activation,
             &connections.activeApplication, &connections.settingsWindow, &connections.clientWindows}) {
        *connection = X11Connection::setUp(std::move(*next++), error);
        // The first failure ends the loop with its reason left in error. Returning destroys the
        // local Connections, and with it those already set up, so the caller never sees a
        // half-filled set.
        if (!*connection)
            return std::nullopt;
    }
    return connections;
}

// Members are initialised in the order of their declaration, not of this list, so moving a field
// in the header changes what exists when. An argument evaluated right here, such as *m_x11 or
// panelEnvironment(), needs its members declared earlier. A closure may name later ones, as the
// launch-at-login service's does with m_sceneLanguage, but only if nobody calls it before they are
// built.
LumaroApp::LumaroApp(
    UserDefaults& defaults, Connections connections, const DistributionConfiguration& distribution)
    : m_x11(std::move(connections.main))
    , m_defaults(defaults)
    , m_distribution(distribution)
    , m_settingsStore(defaults)
    , m_screenChangeWatcher(std::move(connections.screenChanges))
    , m_screenProvider(*m_x11)
    , m_screenManager(m_screenProvider, m_settingsStore, managedDisplayLimit)
    , m_hotkeyManager(makeStartedHotkeyManager())
    , m_desktopSettings(QDBusConnection::sessionBus())
    , m_launchAtLoginController(std::make_unique<SystemLaunchAtLoginService>(
          launchAtLoginEntry(), [this]() -> const Localizer& { return m_sceneLanguage.localizer(); }))
    , m_permissionController(
          std::make_unique<SystemAccessibilityTrustProvider>(), BundleInfo::fromBuild().identifier)
    , m_permissionPromptController(
          m_permissionController, [this] { return m_settingsStore.appearance(); },
          std::make_unique<QtAccessibilityPermissionPromptWindowFactory>(panelEnvironment(),
              AccessibilityPermissionPromptEnvironment {[this] { return m_cursorController.location(); },
                  [this] { return m_screenProvider.currentDisplays(); },
                  [this] { return m_appActivator.userTime(); }},
              m_applicationWindows))
    , m_cursorController(*m_x11)
    , m_overlayWindowController([this] { return m_screenManager.displays(); },
          [this] { return m_screenManager.managedDisplays(); },
          [this] { return m_settingsStore.appearance(); }, [this] { return m_cursorController.location(); },
          std::make_unique<QtOverlayWindowFactory>(
              panelEnvironment(), [] { return std::make_unique<FrameAnimationClock>(); }),
          overlayDismissDelay, m_scheduler)
    , m_focusListener(std::make_shared<AtSpiFocusListener>(m_accessibleFocus, focusListenerTimeout))
    , m_focusPerformer(std::make_shared<SystemActiveWindowFocusPerformer>(
          SystemActiveWindowFocusPerformer::Configuration {},
          [windowSystems = m_windowSystems](
              std::chrono::milliseconds timeout) { return windowSystems->open(timeout); },
          [bus = m_accessibilityBus, focus = m_accessibleFocus, listener = m_focusListener](
              std::chrono::milliseconds messageTimeout, std::stop_token stop) {
              // The bus may have come up or restarted since the listener last subscribed.
              listener->listen();
              // This closure captures copies of the shared pointers instead of `this`, so a worker
              // thread can still run it after LumaroApp has been destroyed.
              return std::make_shared<AtSpiAccessibilityTree>(*bus, *focus, messageTimeout, std::move(stop));
          },
          m_clock))
    , m_clientWindows(std::move(connections.clientWindows))
    , m_appActivator(std::move(connections.activation), m_clientWindows,
          [this] {
              // Either registrar pointer may still be null, as the App Finder's registrar is made
              // after this activator, so a missing one counts as 0, no press yet.
              return laterServerTime(m_hotkeyRegistrar ? m_hotkeyRegistrar->lastPressTimestamp() : 0,
                  m_cycleHotkeyRegistrar ? m_cycleHotkeyRegistrar->lastPressTimestamp() : 0);
          })
    , m_focusCoordinator(
          m_focusPerformer, m_appActivator, m_cursorController,
          [this] { return compositionClosures::mayUseAccessibility(m_permissionController); },
          [this](Point point) { m_overlayWindowController.findCursor(point); })
    , m_activeApplicationProvider(
          ownProcessIdentifier(), std::move(connections.activeApplication), DesktopEntryCatalog::system())
    , m_windowMover(std::make_shared<SystemAXWindowMover>(
          SystemAXWindowMover::Configuration {},
          [windowSystems = m_windowSystems](
              std::chrono::milliseconds timeout) { return windowSystems->open(timeout); },
          m_clock))
    , m_windowMoveManager(
          m_screenManager, m_activeApplicationProvider, m_windowMover, m_focusCoordinator,
          [this] { return compositionClosures::mayUseAccessibility(m_permissionController); },
          [this](const ActiveWindowMoveResult& result, const std::optional<DisplayInfo>& display) {
              // The setting is read at each move, so switching the feedback off or on counts from
              // the next move without rebuilding anything.
              m_overlayWindowController.showWindowMoveFeedback(
                  result, display, m_settingsStore.windowControlSettings().showsMoveFeedback);
          })
    , m_windowLocator(*m_x11, ownProcessIdentifier())
    , m_cursorMover(
          m_screenManager, m_cursorController, m_windowLocator, &m_focusCoordinator,
          [this] { return compositionClosures::canUseActiveWindowFocus(m_permissionController); },
          [this] { m_permissionPromptController.present(); },
          [this](Point point) { m_overlayWindowController.findCursor(point); },
          [this] { m_overlayWindowController.findCursor(); })
    , m_candidateProvider(ownProcessIdentifier(), *m_x11, m_clientWindows, DesktopEntryCatalog::system())
    , m_appFinderManager(
          m_settingsStore, m_candidateProvider, m_appActivator, m_cursorController,
          std::make_unique<AppFinderOverlayWindowController>([this] { return m_settingsStore.appearance(); },
              [this] { return screenFrames(m_screenProvider.currentDisplays()); },
              std::make_unique<SystemAppFinderOverlayWindowFactory>(
                  panelEnvironment(), [] { return std::make_unique<FrameAnimationClock>(); }),
              appFinderOverlayDismissDelay, m_scheduler),
          makeCycleHotkeyRegistrar(), m_focusCoordinator,
          [this] { return compositionClosures::canUseActiveWindowFocus(m_permissionController); },
          [this] { m_permissionPromptController.present(); },
          [this](Point point) { return displayContaining(m_screenManager.displays(), point); },
          [this] { return m_clock->now(); })
    , m_commandHandler(m_cursorMover, m_overlayWindowController, m_windowMoveManager, m_permissionController,
          m_permissionPromptController, m_appFinderManager)
    , m_sceneLanguage(m_settingsStore, QLocale::system())
    , m_sceneColorScheme(m_settingsStore, [this] { return m_desktopSettings.colorScheme(); })
    , m_dockIconApplier(*m_x11)
    , m_settingsWindowLocator(std::move(connections.settingsWindow),
          [this]() -> QWidget* { return m_settingsWindowHost ? m_settingsWindowHost->window() : nullptr; })
    , m_settingsWindowActivator(m_dockIconApplier, m_settingsWindowLocator, m_scheduler)
    , m_launchWindowGate(
          [this] { return m_settingsStore.showMenuBarIcon(); }, trayHostRuns, m_trayHosts, m_scheduler)
{
    // The controller is the context object, so the connection ends when it is destroyed. Without
    // that, a state change while the program shuts down could call into a member that is gone,
    // since qApp can outlive this object.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &m_launchAtLoginController,
        [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                m_launchAtLoginController.applicationBecameActive();
        });
    // Changes a full disk kept in memory get a last chance to be written.
    QObject::connect(
        qApp, &QCoreApplication::aboutToQuit, &m_settingsStore, &SettingsStore::retryFailedWrite);
    QObject::connect(&m_desktopSettings, &DesktopPortalSettings::changed, &m_sceneColorScheme,
        &SceneColorScheme::desktopColorSchemeChanged);
    QObject::connect(&m_screenChangeWatcher, &RandrScreenChangeWatcher::screenParametersChanged,
        &m_screenManager, &ScreenManager::screenConfigurationChanged);
    // Qt calls slots in the order they were connected, so the screen manager has handled the
    // change by the time the cursor controller hears of it. Swapping the two connections would
    // reverse that.
    QObject::connect(&m_screenChangeWatcher, &RandrScreenChangeWatcher::screenParametersChanged,
        &m_screenManager, [this] { m_cursorController.screenConfigurationChanged(); });
}

// Runs inside the constructor's initialiser list, as an argument of the App Finder manager. It
// uses m_scheduler and writes m_cycleHotkeyRegistrar, so both must be declared before that
// manager.
std::unique_ptr<X11AppFinderCycleHotkeyRegistrar> LumaroApp::makeCycleHotkeyRegistrar()
{
    auto registrar = std::make_unique<X11AppFinderCycleHotkeyRegistrar>(m_scheduler);
    // The plain pointer is taken before ownership moves to the caller, and is valid only as long
    // as the manager that receives the registrar.
    m_cycleHotkeyRegistrar = registrar.get();
    return registrar;
}

// Must run after m_hotkeyRegistrar's own nullptr initialiser: were that field declared below
// m_hotkeyManager, the initialiser would wipe out the pointer stored here, and shortcut presses
// would no longer stamp activations.
std::unique_ptr<X11HotkeyRegistrar> LumaroApp::makeHotkeyRegistrar()
{
    auto registrar = std::make_unique<X11HotkeyRegistrar>();
    m_hotkeyRegistrar = registrar.get();
    return registrar;
}

// Called while most services are still unbuilt. The settings store and the screen manager must
// already exist, because start() may read them at once, whereas the command closure names
// m_commandHandler, which is constructed much later.
std::unique_ptr<HotkeyManager> LumaroApp::makeStartedHotkeyManager()
{
    auto manager = std::make_unique<HotkeyManager>(
        m_settingsStore, [this] { return m_screenManager.managedScreenIndices(); }, makeHotkeyRegistrar(),
        [this](const HotkeyCommand& command) { m_commandHandler(command); });
    // Connected before start(), so no display change can fall between the first registration and
    // the refreshes. The manager is the context object, which drops the connection when it is
    // destroyed.
    QObject::connect(&m_screenManager, &ScreenManager::displaysChanged, manager.get(),
        &HotkeyManager::refreshScreenIndices);
    manager->start();
    return manager;
}

// Called from start(), not from the constructor, so it may rely on the scene language, the colour
// scheme and the dock icon applier being there.
std::unique_ptr<AppUpdateController> LumaroApp::makeAppUpdateController()
{
    // The environment is filled by position, so the order of these values has to follow the
    // declaration of its fields.
    return std::make_unique<AppUpdateController>(
        AppUpdateController::Environment {
            UpdateConfiguration::fromBuild(QCoreApplication::applicationDirPath()), m_defaults, m_scheduler,
            [] { return QDateTime::currentDateTimeUtc(); }, std::make_unique<NetworkUpdateDownloader>(),
            std::make_unique<SystemUpdateInstaller>(),
            std::make_unique<UpdateWindowPresenter>(m_sceneLanguage, m_sceneColorScheme,
                [this](const QString& title, const QString& message, std::function<void()> clicked) {
                    // m_menuBarExtra is still null when the controller is built and is set later
                    // in start(). Until then this yields false, which tells the presenter that no
                    // message was shown.
                    return m_menuBarExtra && m_menuBarExtra->showMessage(title, message, std::move(clicked));
                }),
            m_dockIconApplier,
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/updates"),
            QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
            [this](const QString& program) {
                // Stored before quitting, because relaunchProgram() is read once the event loop
                // has ended. quit() does not start the program itself; it only asks the loop to
                // finish.
                m_relaunchProgram = program;
                QCoreApplication::quit();
            }},
        [this] { return m_settingsStore.hideDockIcon(); });
}

// Called three times from the constructor's initialiser list, for the prompt, the overlays and the
// App Finder. The localizer is used at once, while compositing, reduced motion and colour scheme
// are closures, so a panel sees the desktop's state at the time it asks.
PanelEnvironment LumaroApp::panelEnvironment()
{
    return {m_systemLocalizer, rootGeometryFromPrimaryScreen,
        [this] { return m_applicationWindows.isCompositing(); },
        [this] { return m_desktopSettings.reducesMotion(); },
        [this] { return m_desktopSettings.colorScheme(); }};
}

void LumaroApp::openPreferences()
{
    // The request goes to the gate rather than straight to m_menuBarServices, which is null until
    // start() has built it; a second launch may ask before that.
    m_launchWindowGate.requestOpening();
}

// Each step dereferences what an earlier one built: the settings window takes the update
// controller, the menu services' actions use both, and the tray icon's content takes the menu
// services. Reordering them would dereference a null pointer. The fields are declared so that
// destruction runs the other way, users first.
void LumaroApp::start()
{
    // Receives the launch notifier, so it has to exist before notifyDidFinishLaunching() is called
    // below.
    m_appVisibilityController = std::make_unique<AppVisibilityController>(
        m_settingsStore, m_dockIconApplier, m_launchNotifier, false, m_scheduler);
    m_appUpdateController = makeAppUpdateController();

    m_settingsWindowHost = std::make_unique<SettingsWindowHost>(SettingsWindowEnvironment {m_defaults,
        m_settingsStore, m_screenManager, m_cursorMover, *m_hotkeyManager, m_launchAtLoginController,
        *m_appUpdateController, m_permissionController, m_windowMoveManager, m_keyboardShortcutSettings,
        m_sceneLanguage, m_sceneColorScheme, m_desktopSettings, m_scheduler,
        [] { return std::make_unique<FrameAnimationClock>(); }, QCoreApplication::arguments(), trayHostRuns});
    // The actions use m_settingsWindowHost and m_appUpdateController without a null check, which
    // holds because both were set above and are not reset here.
    m_menuBarServices = std::make_unique<MenuBarServices>(m_screenManager, m_cursorMover, *m_hotkeyManager,
        m_settingsStore, m_settingsWindowActivator,
        MenuBarServices::Actions {[this] { m_settingsWindowHost->open(); },
            [this] { return m_appUpdateController->canCheckForUpdates(); },
            [this] { m_appUpdateController->checkForUpdates(); }, [] { QCoreApplication::quit(); }});
    m_menuBarExtra = std::make_unique<MenuBarExtra>(m_settingsStore,
        std::make_unique<MenuBarContentView>(*m_menuBarServices, m_distribution, BundleInfo::fromBuild(),
            m_sceneLanguage, m_sceneColorScheme, m_systemLocalizer),
        m_sceneLanguage);

    m_launchNotifier.notifyDidFinishLaunching();
    // Comes after all the scenes, since both actions use them without checks. The first opens the
    // settings window as it is; the second selects the Settings page beforehand and then takes the
    // same route through the menu services.
    m_launchWindowGate.scenesReady({[this] { m_menuBarServices->openPreferences(); },
        [this] {
            m_settingsWindowHost->open().showTab(PreferencesTabSelection::settings);
            m_menuBarServices->openPreferences();
        }});
    // Last: the subscription's handshake with the accessibility bus holds up the process's other D-Bus
    // connections while it lasts.
    m_focusListener->listen();
}

}  // namespace lumaro
