#include "App/LumaroApp.h"

#include "Services/X11HotkeyRegistrar.h"

#include <QCoreApplication>

namespace lumaro {

namespace {
constexpr int managedDisplayLimit = 8;
}

LumaroApp::LumaroApp(UserDefaults& defaults, std::unique_ptr<X11Connection> x11,
                     std::unique_ptr<X11Connection> screenChanges)
    : m_x11(std::move(x11))
    , m_settingsStore(defaults)
    , m_screenProvider(*m_x11)
    , m_screenManager(m_screenProvider, m_settingsStore, managedDisplayLimit)
    , m_screenChangeWatcher(std::move(screenChanges))
    , m_cursorController(*m_x11)
    , m_windowLocator(*m_x11, static_cast<int32_t>(QCoreApplication::applicationPid()))
    , m_cursorMover(
          m_screenManager, m_cursorController, m_windowLocator, nullptr, [] { return true; }, [] {},
          [](Point) {}, [] {})
    , m_commandHandler(m_cursorMover)
    , m_hotkeyManager(
          m_settingsStore, [this] { return m_screenManager.managedScreenIndices(); },
          std::make_unique<X11HotkeyRegistrar>(), [this](const HotkeyCommand& command) { m_commandHandler(command); })
{
    QObject::connect(&m_screenChangeWatcher, &RandrScreenChangeWatcher::screenParametersChanged, &m_screenManager,
                     &ScreenManager::screenConfigurationChanged);
    QObject::connect(&m_screenManager, &ScreenManager::displaysChanged, &m_hotkeyManager,
                     &HotkeyManager::refreshScreenIndices);
}

void LumaroApp::start()
{
    m_hotkeyManager.start();
}

}  // namespace lumaro
