#pragma once

#include "Models/Geometry.h"

#include <QRect>

#include <optional>

namespace lumaro {

// Root-window pixels of a desktop rectangle, with Qt's primary screen (the RandR primary monitor) as the
// main display; none without a primary screen of positive height.
std::optional<QRect> rootGeometryFromPrimaryScreen(const Rect& rect);

}  // namespace lumaro
