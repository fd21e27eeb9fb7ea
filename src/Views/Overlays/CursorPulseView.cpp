/*
 * Draws a dot with a pulsing ring around it, deriving the ring's scale and opacity afresh from the
 * elapsed time, so the object holds just its tint and the reduced-motion choice. The translucent
 * path composes ring and dot in an image the size of the bounds, casts a shadow from it and draws
 * both. The opaque path builds a region from the same ring state and fills it through a clip.
 */
#include "Views/Overlays/CursorPulseView.h"

#include "Models/OverlayMotion.h"
#include "Views/Overlays/DropShadow.h"

#include <cmath>

namespace lumaro {

namespace {

constexpr double ringDiameter = 42;
constexpr double ringLineWidth = 3;
constexpr double dotDiameter = 8;
constexpr double restingScale = 0.65;
constexpr double pulsedScale = 1.8;
constexpr double restingOpacity = 0.9;
constexpr double shadowRadius = 3;
constexpr QPoint shadowOffset {0, 1};

QRect circle(QPointF centre, double diameter)
{
    const int size = int(std::lround(diameter));
    return {int(std::lround(centre.x() - size / 2.0)), int(std::lround(centre.y() - size / 2.0)), size, size};
}

}  // namespace

CursorPulseView::CursorPulseView(const QColor& tint, bool reduceMotion)
    : m_tint(tint)
    , m_reduceMotion(reduceMotion)
{
}

CursorPulseView::Ring CursorPulseView::ring(std::chrono::milliseconds elapsed) const
{
    using namespace overlay_motion;
    // Tested first because isAnimating() is false with reduced motion too, and the next branch
    // would then hide the still ring.
    if (m_reduceMotion)
        return {restingScale, restingOpacity};
    if (!isAnimating(elapsed))
        return {pulsedScale, 0};
    // The remainder restarts the curve for each repeat. An eased value of 0.5 gives scale 0.65 +
    // 1.15 * 0.5 = 1.225 and opacity 0.45.
    const double eased = easeOut(progress(elapsed % pulse, pulse));
    return {restingScale + (pulsedScale - restingScale) * eased, restingOpacity * (1 - eased)};
}

bool CursorPulseView::isAnimating(std::chrono::milliseconds elapsed) const
{
    return !m_reduceMotion && elapsed < overlay_motion::pulse * overlay_motion::pulseRepeats;
}

QRect CursorPulseView::bounds(QPointF centre) const
{
    // Half of (42 + 3) * 1.8 is 40.5; adding 6 and 2 makes 48.5, rounded up to 49. The side is
    // then 99, with 49 pixels on either side of the centre pixel.
    const int reach = int(std::ceil((ringDiameter + ringLineWidth) * pulsedScale / 2 + shadowRadius * 2 + 2));
    const QPoint c = centre.toPoint();
    return {c.x() - reach, c.y() - reach, 2 * reach + 1, 2 * reach + 1};
}

void CursorPulseView::paint(QPainter& painter, QPointF centre, std::chrono::milliseconds elapsed) const
{
    // The pair is drawn once into a layer so it casts one shadow.
    const QRect area = bounds(centre);
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // This painter has its own scope because it must end before the layer is read for the
        // shadow.
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        layerPainter.translate(-area.topLeft());
        paintLayers(layerPainter, centre, ring(elapsed));
    }
    const DropShadow shadow(layer, shadowRadius, QColor(0, 0, 0, int(0.28 * 255)));
    painter.drawImage(
        area.topLeft() + shadowOffset - QPoint(shadow.margin(), shadow.margin()), shadow.image());
    painter.drawImage(area.topLeft(), layer);
}

QRegion CursorPulseView::opaqueShape(QPointF centre, std::chrono::milliseconds elapsed) const
{
    QRegion shape(circle(centre, dotDiameter), QRegion::Ellipse);
    const Ring current = ring(elapsed);
    if (current.opacity > 0) {
        // Cutting out the inner disc leaves the band under the pen: at scale 0.65 the diameters
        // 29.25 and 25.35 round to 29 and 25.
        const double outer = (ringDiameter + ringLineWidth) * current.scale;
        const double inner = (ringDiameter - ringLineWidth) * current.scale;
        shape += QRegion(circle(centre, outer), QRegion::Ellipse)
            - QRegion(circle(centre, inner), QRegion::Ellipse);
    }
    return shape;
}

void CursorPulseView::paintOpaque(QPainter& painter, QPointF centre, std::chrono::milliseconds elapsed) const
{
    painter.save();
    painter.setClipRegion(opaqueShape(centre, elapsed));
    painter.fillRect(bounds(centre), m_tint);
    painter.restore();
}

void CursorPulseView::paintLayers(QPainter& painter, QPointF centre, Ring current) const
{
    if (current.opacity > 0) {
        painter.save();
        painter.setOpacity(current.opacity);
        painter.setPen(QPen(m_tint, ringLineWidth * current.scale));
        const double radius = ringDiameter / 2 * current.scale;
        painter.drawEllipse(centre, radius, radius);
        painter.restore();
    }
    // The brush is set after the ring is drawn, since drawEllipse would otherwise fill the ring
    // too.
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_tint);
    painter.drawEllipse(centre, dotDiameter / 2, dotDiameter / 2);
}

}  // namespace lumaro
