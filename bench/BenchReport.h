#pragma once

#include "Bench.h"

#include <string>

namespace lumaro {

// The figures as a Markdown table against the aims, with when, where and how they were taken.
std::string benchReport(const BenchOptions& options, const BenchResults& results);

}  // namespace lumaro
