#pragma once

#include "Services/Shell/TrayHostWatching.h"
#include "Services/Timing/Scheduler.h"

#include <QLoggingCategory>

#include <chrono>
#include <functional>
#include <memory>

namespace lumaro {

// The settings window's openings while the program starts. The shortcuts come first and the scenes (tray,
// menu, settings window) after them, so a request to open the window (a second launch) that comes before the
// scenes exist waits for them. Once they exist, the window also opens by itself, on the Settings page, when
// the tray icon is switched on but no tray comes up to show it: launching Lumaro again is then the only way
// to the window, which the page says. At login the desktop's panel starts beside the program and its tray
// may come a few seconds later, so a start without a tray waits for one first; a window the user opened
// meanwhile is left as it is. Main thread only.
class LaunchWindowGate {
public:
    // How long a start without a tray waits for one.
    static constexpr std::chrono::seconds trayWait {10};

    struct Openers {
        // On the stored tab, brought to the front.
        std::function<void()> settingsWindow;
        // On the Settings page, brought to the front; the stored tab stays as the user left it.
        std::function<void()> settingsPage;
    };

    // `showsTrayIcon`: the tray icon setting; `hasTrayHost`: whether a tray runs that can show the icon;
    // `trayHosts` tells when one comes up.
    LaunchWindowGate(std::function<bool()> showsTrayIcon, std::function<bool()> hasTrayHost,
        TrayHostWatching& trayHosts, Scheduler& scheduler);

    // A request to open the settings window: carried out now once the scenes exist, else when they do.
    void requestOpening();
    // The scenes exist: carries out a waiting request, or waits for a tray when the program would otherwise
    // be out of sight. Only the first call counts.
    void scenesReady(Openers openers);

private:
    void waitForTray();
    void endTrayWait();

    std::function<bool()> m_showsTrayIcon;
    std::function<bool()> m_hasTrayHost;
    TrayHostWatching& m_trayHosts;
    Scheduler& m_scheduler;
    // Empty until the scenes exist.
    Openers m_openers;
    bool m_requestWaiting = false;
    // While a start without a tray waits for one.
    std::unique_ptr<TrayHostWatch> m_trayWatch;
    std::unique_ptr<ScheduledAction> m_trayDeadline;
    QLoggingCategory m_log;
};

}  // namespace lumaro
