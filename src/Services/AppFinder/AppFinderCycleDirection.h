#pragma once

// Seam: the direction in which the App Finder's cycle keys move through the candidates.

namespace lumaro {

// The letter and Down move to the next candidate, Up to the previous one.
enum class AppFinderCycleDirection { next, previous };

}  // namespace lumaro
