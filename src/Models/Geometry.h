#pragma once

#include <optional>

namespace lumaro {

// Global desktop coordinates: origin at the bottom-left of the main display, y upwards.
struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle with an origin and a signed size. Every derived value (edges, width, height, area)
// is read from the standardized rectangle, so a negative size counts as its magnitude.
struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    Rect() = default;
    Rect(double x, double y, double width, double height)
        : x(x)
        , y(y)
        , w(width)
        , h(height)
    {
    }
    Rect(Point origin, Size size)
        : x(origin.x)
        , y(origin.y)
        , w(size.width)
        , h(size.height)
    {
    }

    Rect standardized() const;

    double minX() const;
    double maxX() const;
    double minY() const;
    double maxY() const;
    double midX() const { return (minX() + maxX()) / 2; }
    double midY() const { return (minY() + maxY()) / 2; }
    double width() const;
    double height() const;
    double area() const { return width() * height(); }
    Point origin() const { return {x, y}; }
    Size size() const { return {w, h}; }
    Point center() const { return {midX(), midY()}; }
    bool isEmpty() const { return width() == 0 || height() == 0; }

    // Half-open: the minimum edges belong to the rectangle, the maximum edges do not.
    bool contains(Point point) const;

    // The overlap of two rectangles; none when they share no area (touching edges share none).
    std::optional<Rect> intersected(const Rect& other) const;
    bool intersects(const Rect& other) const { return intersected(other).has_value(); }
    // Area shared with another rectangle, 0 when they do not overlap.
    double intersectionArea(const Rect& other) const;

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace lumaro
