/*
 * Decodes the fixed-offset fields of a raw EDID block into an Edid value. parseEdid checks length
 * and header once, and the later reads, the descriptor scan in monitorName included, rely on that
 * check to stay inside the block.
 */
#include "Platform/Randr/Edid.h"

#include <algorithm>
#include <array>

namespace lumaro {

namespace {

constexpr std::array<uint8_t, 8> header = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr size_t baseBlockSize = 128;
constexpr size_t firstDescriptor = 54;
constexpr size_t descriptorSize = 18;
constexpr size_t descriptorCount = 4;
constexpr uint8_t monitorNameTag = 0xFC;

// Display descriptors start with a zero pixel clock; the name is up to 13 bytes ended by a line feed.
QString monitorName(std::span<const uint8_t> bytes)
{
    for (size_t index = 0; index < descriptorCount; ++index) {
        // The last descriptor starts at 54 + 3 * 18 = 108 and ends at 126, within the 128 bytes
        // parseEdid requires.
        const auto descriptor = bytes.subspan(firstDescriptor + index * descriptorSize, descriptorSize);
        if (descriptor[0] != 0 || descriptor[1] != 0 || descriptor[3] != monitorNameTag)
            continue;
        const auto text = descriptor.subspan(5);
        const auto end = std::find(text.begin(), text.end(), uint8_t('\n'));
        return QString::fromLatin1(reinterpret_cast<const char*>(text.data()), end - text.begin()).trimmed();
    }
    return {};
}

}  // namespace

std::optional<Edid> parseEdid(std::span<const uint8_t> bytes)
{
    if (bytes.size() < baseBlockSize || !std::equal(header.begin(), header.end(), bytes.begin()))
        return std::nullopt;
    Edid edid;
    // The manufacturer is read high byte first, product and serial low byte first: the bytes 0x12
    // 0x34 give 0x1234 here but 0x3412 as a product.
    edid.manufacturer = uint16_t(bytes[8] << 8 | bytes[9]);
    edid.product = uint16_t(bytes[10] | bytes[11] << 8);
    edid.serial = uint32_t(bytes[12]) | uint32_t(bytes[13]) << 8 | uint32_t(bytes[14]) << 16
        | uint32_t(bytes[15]) << 24;
    edid.monitorName = monitorName(bytes);
    return edid;
}

}  // namespace lumaro
