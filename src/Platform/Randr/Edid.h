#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace lumaro {

// The identity a monitor reports in its EDID base block.
struct Edid {
    uint16_t manufacturer = 0;  // the packed three-letter vendor code, as stored
    uint16_t product = 0;
    uint32_t serial = 0;
    QString monitorName;  // the monitor-name descriptor; empty when the monitor has none

    friend bool operator==(const Edid&, const Edid&) = default;
};

// None for anything shorter than a 128-byte base block or without the EDID header.
std::optional<Edid> parseEdid(std::span<const uint8_t> bytes);

}  // namespace lumaro
