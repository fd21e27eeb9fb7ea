#pragma once

#include "Models/AppearanceMode.h"
#include "Models/DisplayInfo.h"
#include "Models/Geometry.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace lumaro {

// The screen badge: number, name and pixel resolution of a display.
struct ScreenIdentityContent {
    int screenIndex = 0;
    QString displayName;
    QString resolution;

    friend bool operator==(const ScreenIdentityContent&, const ScreenIdentityContent&) = default;
};

// The status card of a window command.
struct WindowMoveStatusContent {
    QString message;
    bool isSuccess = false;

    friend bool operator==(const WindowMoveStatusContent&, const WindowMoveStatusContent&) = default;
};

// No card; only the pulsing ring.
struct CursorLocatorContent {
    friend bool operator==(const CursorLocatorContent&, const CursorLocatorContent&) = default;
};

using OverlayPresentationContent
    = std::variant<ScreenIdentityContent, WindowMoveStatusContent, CursorLocatorContent>;

// What one overlay panel shows over one display.
struct OverlayPresentation {
    std::uint32_t displayID = 0;
    // The display's frame in desktop coordinates; the panel covers exactly this.
    Rect frame;
    AppearanceMode appearance = AppearanceMode::system;
    // Centre of the pulsing ring in points from the display's top-left corner; none: no ring.
    std::optional<Point> cursorPosition;
    OverlayPresentationContent content;

    // Pixel resolution of a display, e.g. "3024 × 1964".
    static QString resolution(const DisplayInfo& display);

    friend bool operator==(const OverlayPresentation&, const OverlayPresentation&) = default;
};

}  // namespace lumaro
