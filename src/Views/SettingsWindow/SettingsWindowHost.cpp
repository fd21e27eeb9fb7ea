/*
 * Creates the settings window on demand and tracks it through a QPointer, which turns null once
 * the closed window is deleted.
 */
#include "Views/SettingsWindow/SettingsWindowHost.h"

#include "Views/SettingsWindow/PreferencesView.h"

namespace lumaro {

SettingsWindowHost::SettingsWindowHost(SettingsWindowEnvironment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
{
}

SettingsWindowHost::~SettingsWindowHost()
{
    // No parent is passed to the window, so it is deleted here; deleting null does nothing.
    delete m_window;
}

PreferencesView* SettingsWindowHost::window() const
{
    return m_window;
}

PreferencesView& SettingsWindowHost::open()
{
    if (!m_window) {
        m_window = new PreferencesView(m_environment);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_window->show();
    return *m_window;
}

}  // namespace lumaro
