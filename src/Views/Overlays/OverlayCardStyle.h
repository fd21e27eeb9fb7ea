#pragma once

#include "Models/ColorScheme.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace lumaro {

// The colours of the overlay cards in one colour scheme.
struct OverlayPalette {
    QColor primary;
    QColor label;
    QColor secondaryLabel;
    // The card's material: translucent under a compositor, opaque without one.
    QColor material;
    QColor tint;
    QColor success;
    QColor warning;
};

OverlayPalette overlayPalette(ColorScheme scheme, bool translucent);

QColor withAlpha(QColor color, double alpha);
// The application font at a pixel size and weight.
QFont overlaySystemFont(int pixelSize, QFont::Weight weight);

// A card's rounded outline (corner radius 8) and the same as whole pixels, for shaping a window.
QPainterPath roundedCardPath(const QRectF& rect);
QRegion roundedCardRegion(const QRect& rect);
// The ultra-thin material with its faint tone, and the hairline border inside the edge.
void paintCardBackground(QPainter& painter, QSize size, const OverlayPalette& palette);
QImage transparentCardImage(QSize size);

}  // namespace lumaro
