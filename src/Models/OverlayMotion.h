#pragma once

#include <chrono>

namespace lumaro::overlay_motion {

using std::chrono::milliseconds;

inline constexpr milliseconds panelFadeIn {160};
inline constexpr milliseconds panelFadeOut {180};
inline constexpr milliseconds cardAppear {180};
inline constexpr milliseconds pulse {700};
inline constexpr int pulseRepeats = 2;

// Share of a duration that has passed, clamped to 0...1.
double progress(milliseconds elapsed, milliseconds duration);
// Cubic Bézier timing curves: ease-out (0, 0, 0.58, 1), ease-in (0.42, 0, 1, 1) and ease-in-out
// (0.42, 0, 0.58, 1).
double easeOut(double progress);
double easeIn(double progress);
double easeInOut(double progress);

}  // namespace lumaro::overlay_motion
