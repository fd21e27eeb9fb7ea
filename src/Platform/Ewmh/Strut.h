#pragma once

#include "Platform/RootGeometry.h"

#include <cstdint>
#include <span>

namespace lumaro {

// Space a dock reserves along the root window's edges, laid out as _NET_WM_STRUT_PARTIAL: widths from
// each edge, then the first and last root pixel each reservation covers along its edge.
struct Strut {
    uint32_t left = 0, right = 0, top = 0, bottom = 0;
    uint32_t leftStartY = 0, leftEndY = 0, rightStartY = 0, rightEndY = 0;
    uint32_t topStartX = 0, topEndX = 0, bottomStartX = 0, bottomEndX = 0;

    // A _NET_WM_STRUT reservation spans its whole edge.
    static Strut spanningEdges(
        uint32_t left, uint32_t right, uint32_t top, uint32_t bottom, const RootRect& root);

    friend bool operator==(const Strut&, const Strut&) = default;
};

// The monitor without every reservation that overlaps it; each one cuts the monitor back from the side
// it is attached to. The root rectangle gives the right and bottom edges the struts count from.
RootRect visibleArea(const RootRect& monitor, const RootRect& root, std::span<const Strut> struts);

}  // namespace lumaro
