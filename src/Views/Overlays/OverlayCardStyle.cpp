/*
 * Supplies the look of overlay cards: colours for a scheme, a font, the rounded outline and the
 * painted background. The outline comes as a path for painting and as a whole-pixel region for
 * masks, both built from one corner radius.
 */
#include "Views/Overlays/OverlayCardStyle.h"

#include <QApplication>

namespace lumaro {

namespace {

constexpr double cornerRadius = 8;

}  // namespace

OverlayPalette overlayPalette(ColorScheme scheme, bool translucent)
{
    const int materialAlpha = translucent ? 204 : 255;
    // The values follow the field order of OverlayPalette, so reordering its fields would silently
    // swap colours.
    if (scheme == ColorScheme::dark)
        return {Qt::white, QColor(255, 255, 255, 217), QColor(235, 235, 245, 153),
            QColor(40, 40, 42, materialAlpha), QColor(10, 132, 255), QColor(48, 209, 88),
            QColor(255, 159, 10)};
    return {Qt::black, QColor(0, 0, 0, 217), QColor(60, 60, 67, 153), QColor(246, 246, 246, materialAlpha),
        QColor(0, 122, 255), QColor(52, 199, 89), QColor(255, 149, 0)};
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QFont overlaySystemFont(int pixelSize, QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QPainterPath roundedCardPath(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, cornerRadius, cornerRadius);
    return path;
}

QRegion roundedCardRegion(const QRect& rect)
{
    const int r = int(cornerRadius);
    // Two crossing bands leave the four 8-pixel corner squares open for the circles.
    QRegion region(rect.adjusted(r, 0, -r, 0));
    region += rect.adjusted(0, r, 0, -r);
    const QSize corner(2 * r, 2 * r);
    // QRect::right() is the last pixel inside, hence the + 1: a card spanning 0 to 99 gets its
    // right circles at 99 - 16 + 1 = 84, covering 84 to 99.
    for (const QPoint& origin : {rect.topLeft(), QPoint(rect.right() - 2 * r + 1, rect.top()),
             QPoint(rect.left(), rect.bottom() - 2 * r + 1),
             QPoint(rect.right() - 2 * r + 1, rect.bottom() - 2 * r + 1)})
        region += QRegion(QRect(origin, corner), QRegion::Ellipse);
    return region;
}

void paintCardBackground(QPainter& painter, QSize size, const OverlayPalette& palette)
{
    const QRectF rect(QPointF(0, 0), size);
    painter.fillPath(roundedCardPath(rect), palette.material);
    painter.fillPath(roundedCardPath(rect), withAlpha(palette.primary, 0.035));
    constexpr double borderWidth = 0.75;
    painter.setPen(QPen(withAlpha(palette.primary, 0.16), borderWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen straddles its path, so insetting by half its width, 0.375, puts the stroke's outer
    // edge on the card's edge.
    painter.drawPath(
        roundedCardPath(rect.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2)));
}

QImage transparentCardImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace lumaro
