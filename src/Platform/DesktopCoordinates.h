#pragma once

#include "Models/Geometry.h"
#include "Platform/RootGeometry.h"

#include <optional>

namespace lumaro {

// Converts between X root pixels (origin top-left, y down) and global desktop coordinates (origin at
// the bottom-left of the main display, y up). Every conversion fails while the main display has no
// positive height.
class DesktopCoordinates {
public:
    explicit DesktopCoordinates(const RootRect& mainDisplay)
        : m_main(mainDisplay)
    {
    }

    const RootRect& mainDisplay() const { return m_main; }

    // A pointer position names a pixel; its centre is converted so the top pixel row stays inside
    // its display under half-open containment.
    std::optional<Point> toDesktop(RootPoint pixel) const;
    std::optional<Rect> toDesktop(const RootRect& rect) const;
    // The pixel that holds the desktop point.
    std::optional<RootPoint> toRoot(Point point) const;
    // Edges rounded to the nearest pixel.
    std::optional<RootRect> toRoot(const Rect& rect) const;

private:
    bool isUsable() const { return m_main.height > 0; }
    double flipBase() const { return double(m_main.y) + m_main.height; }

    RootRect m_main;
};

}  // namespace lumaro
