/*
 * Gives a display its text key and finds the display under a point by a linear search.
 */
#include "Models/DisplayInfo.h"

#include <algorithm>

namespace lumaro {

QString DisplayInfo::id() const
{
    return QString::number(displayID);
}

std::optional<DisplayInfo> displayContaining(const std::vector<DisplayInfo>& displays, Point point)
{
    const auto found = std::find_if(displays.begin(), displays.end(),
        [point](const DisplayInfo& display) { return display.frame.contains(point); });
    if (found == displays.end())
        return std::nullopt;
    // The caller gets a copy, so the result outlives the list.
    return *found;
}

}  // namespace lumaro
