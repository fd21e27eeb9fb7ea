#pragma once

#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QObject>
#include <QPointer>

namespace lumaro {

class PreferencesView;

// The settings scene: makes the settings window with the shared objects when it is asked for and keeps
// no window while none is open. A closed window is gone; the next one starts afresh on the stored tab.
class SettingsWindowHost final : public QObject {
    Q_OBJECT
public:
    explicit SettingsWindowHost(SettingsWindowEnvironment environment, QObject* parent = nullptr);
    ~SettingsWindowHost() override;

    // Shows the settings window, making it first when none is open. Bringing it to the front is the
    // activator's work.
    PreferencesView& open();
    // The open settings window, if any.
    PreferencesView* window() const;

private:
    SettingsWindowEnvironment m_environment;
    QPointer<PreferencesView> m_window;
};

}  // namespace lumaro
