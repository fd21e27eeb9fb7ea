/*
 * Formats a display's size in pixels by scaling each side of its frame and rounding it separately:
 * 1512 by 982 at scale 2 gives "3024 × 1964".
 */
#include "Models/OverlayPresentation.h"

#include <cmath>

namespace lumaro {

QString OverlayPresentation::resolution(const DisplayInfo& display)
{
    // std::llround rounds halves away from zero.
    const long long width = std::llround(display.frame.width() * display.scaleFactor);
    const long long height = std::llround(display.frame.height() * display.scaleFactor);
    return QString::number(width) + QStringLiteral(" \u00D7 ") + QString::number(height);
}

}  // namespace lumaro
