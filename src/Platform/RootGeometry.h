#pragma once

#include <cstdint>
#include <optional>

namespace lumaro {

// Positions on the X root window: whole pixels, origin at the top-left, y downwards.
struct RootPoint {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const RootPoint&, const RootPoint&) = default;
};

struct RootRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    int32_t right() const { return x + width; }
    int32_t bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The shared area; none when the rectangles do not overlap (touching edges share none).
    std::optional<RootRect> intersected(const RootRect& other) const;

    friend bool operator==(const RootRect&, const RootRect&) = default;
};

}  // namespace lumaro
