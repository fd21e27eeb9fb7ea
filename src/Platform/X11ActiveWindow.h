#pragma once

#include "Platform/X11Connection.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace lumaro {

// What a window tells about the application it belongs to; texts come from another client as they stand.
struct X11WindowIdentity {
    // The two halves of WM_CLASS.
    QString instance;
    QString windowClass;
    QString gtkApplicationId;
    QString kdeDesktopFile;
};

// The window the window manager names active (_NET_ACTIVE_WINDOW), the process that owns it and what it
// says about its application, read through a connection of its own.
class X11ActiveWindow {
public:
    explicit X11ActiveWindow(std::unique_ptr<X11Connection> x11);

    std::optional<xcb_window_t> window() const;
    // The owner as the server knows it (X-Resource), else as the window claims (_NET_WM_PID).
    std::optional<std::int32_t> owner(xcb_window_t window) const;
    X11WindowIdentity identity(xcb_window_t window) const;

private:
    QString text(xcb_window_t window, xcb_atom_t property) const;

    std::unique_ptr<X11Connection> m_x11;
};

}  // namespace lumaro
