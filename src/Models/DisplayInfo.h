#pragma once

#include "Models/Geometry.h"
#include "Models/JumpPoint.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace lumaro {

// One connected display. The screen provider fills the system's facts; the screen manager adds the
// user's name, the screen number and the landing point from the stored preferences.
struct DisplayInfo {
    std::uint32_t displayID = 0;
    QString systemName;
    Rect frame;
    Rect visibleFrame;
    double scaleFactor = 1;
    bool isMain = false;
    std::optional<QString> customName;
    // The screen number, 1 to 8; none while the display is not managed.
    std::optional<int> assignedIndex;
    JumpPoint defaultJumpPoint = JumpPoint::screenCenter;

    // Decimal text of displayID; also the key of the display's stored preference.
    QString id() const;

    friend bool operator==(const DisplayInfo&, const DisplayInfo&) = default;
};

// The first display, in list order, whose frame contains the point (minimum edges inside, maximum edges
// outside); none when no frame contains it.
std::optional<DisplayInfo> displayContaining(const std::vector<DisplayInfo>& displays, Point point);

}  // namespace lumaro
