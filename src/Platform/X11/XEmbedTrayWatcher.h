#pragma once

#include "Platform/X11/X11Connection.h"

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace lumaro {

// Tells when an XEmbed system tray runs on the connection's screen: a client owns the
// _NET_SYSTEM_TRAY_S<screen> selection already, or announces that it has taken it with the MANAGER message a
// tray sends to the root window. Reads its own connection on the main thread.
class XEmbedTrayWatcher final : public QObject {
    Q_OBJECT
public:
    // Takes an open connection of its own.
    explicit XEmbedTrayWatcher(std::unique_ptr<X11Connection> connection, QObject* parent = nullptr);

signals:
    // Told once, on the event loop.
    void trayStarted();

private:
    void readEvents();
    void tell();

    std::unique_ptr<X11Connection> m_x11;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    xcb_atom_t m_manager = XCB_ATOM_NONE;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace lumaro
