/*
 * Sorts the samples once and reads each percentile off by its rank; no samples at all give a
 * summary of zeros.
 */
#include "LatencySummary.h"

#include <algorithm>
#include <cmath>

namespace lumaro {

namespace {

Microseconds percentile(const std::vector<Microseconds>& sorted, double fraction)
{
    // Ranks count from 1: 0.5 of 5 samples is 2.5, so rank 3 at index 2.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}

}  // namespace

LatencySummary LatencySummary::of(std::vector<Microseconds> samples)
{
    if (samples.empty())
        return {};
    std::ranges::sort(samples);
    return {samples.size(), percentile(samples, 0.5), percentile(samples, 0.9), percentile(samples, 0.99),
        samples.back()};
}

}  // namespace lumaro
