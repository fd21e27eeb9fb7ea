#!/usr/bin/env bash
# Configures and builds Lumaro, with its tests unless told -DBUILD_TESTING=OFF: scripts/build.sh [BUILD_DIR
# [CMAKE_OPTION...]], into build/ by default.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift $(($# > 0 ? 1 : 0))
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
# A job count the user set in CMAKE_BUILD_PARALLEL_LEVEL stands; else one job per processor.
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
