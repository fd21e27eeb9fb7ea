#pragma once

#include "Models/JumpPoint.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cstdint>
#include <optional>

namespace lumaro {

// The stored choices for one display, kept in the "displayPreferences" map under the decimal text
// of displayID.
struct DisplayPreference {
    std::uint32_t displayID = 0;
    std::optional<QString> customName;
    // The screen number the display last held.
    std::optional<int> assignedIndex;
    bool isManaged = false;
    // Absent reads as screenCenter where the display is numbered.
    std::optional<JumpPoint> defaultJumpPoint;

    // Absent optionals are left out, so a bare record holds only "displayID" and "isManaged".
    QJsonObject toJson() const;
    // Throws json::DecodingError when "displayID" or "isManaged" is missing, a value has the wrong
    // type or range, or the jump point is unknown. Other keys are ignored; null counts as missing.
    static DisplayPreference fromJson(const QJsonValue& value);

    friend bool operator==(const DisplayPreference&, const DisplayPreference&) = default;
};

}  // namespace lumaro
