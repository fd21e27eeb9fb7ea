#pragma once

#include <functional>

namespace lumaro {

// The settings window's openings while the program starts. The shortcuts come first and the scenes (tray,
// menu, settings window) after them, so a request to open the window (a second launch) that comes before the
// scenes exist waits for them. Once they exist, the window also opens by itself, on the Settings page, when
// the tray icon is switched on but no tray runs to show it: launching Lumaro again is then the only way to
// the window, which the page says. Everything is decided once per start; main thread only.
class LaunchWindowGate {
public:
    struct Openers {
        // On the stored tab, brought to the front.
        std::function<void()> settingsWindow;
        // On the Settings page, brought to the front.
        std::function<void()> settingsPage;
    };

    // `showsTrayIcon`: the tray icon setting; `hasTrayHost`: whether a tray runs that can show the icon.
    LaunchWindowGate(std::function<bool()> showsTrayIcon, std::function<bool()> hasTrayHost);

    // A request to open the settings window: carried out now once the scenes exist, else when they do.
    void requestOpening();
    // The scenes exist: carries out a waiting request, or opens the Settings page when the program would
    // otherwise be out of sight. Only the first call counts.
    void scenesReady(Openers openers);

private:
    std::function<bool()> m_showsTrayIcon;
    std::function<bool()> m_hasTrayHost;
    // Empty until the scenes exist.
    Openers m_openers;
    bool m_requestWaiting = false;
};

}  // namespace lumaro
