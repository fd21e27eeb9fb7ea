#pragma once

#include "Platform/Ewmh/Strut.h"
#include "Platform/RootGeometry.h"
#include "Platform/X11/X11Connection.h"

#include <QString>

#include <xcb/randr.h>

#include <optional>
#include <vector>

namespace lumaro {

// One active RandR monitor.
struct X11Monitor {
    uint32_t displayID = 0;
    QString systemName;  // the EDID monitor name, else the output name
    QString outputName;
    RootRect frame;
    RootRect visibleArea;  // the frame without the space docks reserve on it
    bool isPrimary = false;

    friend bool operator==(const X11Monitor&, const X11Monitor&) = default;
};

// Reads the active monitors of the X screen through RandR 1.5.
class RandrMonitors {
public:
    explicit RandrMonitors(const X11Connection& x11);

    // In the server's order; empty when the server offers no RandR 1.5.
    std::vector<X11Monitor> read() const;
    // The main display's frame: the primary monitor, else the first one. Costs one round trip.
    std::optional<RootRect> mainMonitorFrame() const;
    static std::optional<RootRect> mainMonitorFrame(const xcb_randr_get_monitors_reply_t& monitors);

private:
    struct Dock {
        RootRect frame;
        Strut strut;
    };

    std::vector<Dock> docks(const RootRect& root) const;
    std::optional<RootRect> workArea() const;

    const X11Connection& m_x11;
    bool m_hasMonitors = false;
    xcb_atom_t m_edidAtom = XCB_ATOM_NONE;
};

}  // namespace lumaro
