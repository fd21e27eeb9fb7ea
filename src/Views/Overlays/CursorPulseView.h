#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <chrono>

namespace lumaro {

// The pulsing ring around a dot that shows where the pointer is. It is drawn by the overlay view and is
// no widget of its own, so assistive technologies never see it.
class CursorPulseView {
public:
    struct Ring {
        double scale;
        double opacity;
    };

    CursorPulseView(const QColor& tint, bool reduceMotion);

    // The ring expands from 0.65 to 1.8 times its size while fading out, twice, then stays invisible;
    // with reduced motion it stays still at 0.65 and 0.9.
    Ring ring(std::chrono::milliseconds elapsed) const;
    bool isAnimating(std::chrono::milliseconds elapsed) const;

    // Everything the view may paint around a centre, shadow included.
    QRect bounds(QPointF centre) const;
    void paint(QPainter& painter, QPointF centre, std::chrono::milliseconds elapsed) const;

    // Without translucency the ring is shown at full strength while it is visible, in exactly the
    // pixels of this shape, and without a shadow.
    QRegion opaqueShape(QPointF centre, std::chrono::milliseconds elapsed) const;
    void paintOpaque(QPainter& painter, QPointF centre, std::chrono::milliseconds elapsed) const;

private:
    void paintLayers(QPainter& painter, QPointF centre, Ring current) const;

    QColor m_tint;
    bool m_reduceMotion;
};

}  // namespace lumaro
