/*
 * Derives a display's number by hashing its output name and, where there is one, its EDID data, so
 * equal input gives the same number each time. Zero is never a result.
 */
#include "Platform/Randr/DisplayIdentifier.h"

#include <algorithm>
#include <span>

namespace lumaro {

namespace {

constexpr uint32_t fnvOffsetBasis = 2166136261u;
constexpr uint32_t fnvPrime = 16777619u;

uint32_t fnv1a(std::span<const uint8_t> bytes, uint32_t hash = fnvOffsetBasis)
{
    for (const uint8_t byte : bytes) {
        hash ^= byte;
        hash *= fnvPrime;
    }
    return hash;
}

uint32_t fnv1a(uint32_t value, uint32_t hash = fnvOffsetBasis)
{
    // Lowest byte first by shifting, so the hash does not depend on the machine's byte order.
    const uint8_t bytes[] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    return fnv1a(bytes, hash);
}

uint32_t nonZero(uint32_t hash)
{
    // Hashing zero multiplies odd numbers only, so the result is odd and cannot be zero again.
    return hash != 0 ? hash : fnv1a(hash);
}

}  // namespace

uint32_t displayIdentifier(const QString& outputName, const std::optional<Edid>& edid)
{
    const QByteArray name = outputName.toUtf8();
    uint32_t hash = fnv1a(std::span(reinterpret_cast<const uint8_t*>(name.constData()), size_t(name.size())));
    if (edid) {
        hash = fnv1a(uint32_t(edid->manufacturer) | uint32_t(edid->product) << 16, hash);
        hash = fnv1a(edid->serial, hash);
    }
    return nonZero(hash);
}

void makeDistinct(std::vector<uint32_t>& identifiers)
{
    // Earlier entries keep their number: of {5, 5} only the second is rehashed, until it matches
    // none before it. The outcome therefore depends on the list's order.
    for (auto current = identifiers.begin(); current != identifiers.end(); ++current) {
        while (*current == 0 || std::find(identifiers.begin(), current, *current) != current)
            *current = fnv1a(*current);
    }
}

}  // namespace lumaro
