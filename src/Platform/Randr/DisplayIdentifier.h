#pragma once

#include "Platform/Randr/Edid.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace lumaro {

// A display identifier stable within and across sessions: the FNV-1a hash of the output name and,
// when the monitor has an EDID, its manufacturer, product and serial. Never 0.
uint32_t displayIdentifier(const QString& outputName, const std::optional<Edid>& edid);

// Makes the identifiers of one display set distinct and non-zero: a repeated (or zero) identifier is
// re-hashed until it is free, so the same set always yields the same identifiers.
void makeDistinct(std::vector<uint32_t>& identifiers);

}  // namespace lumaro
