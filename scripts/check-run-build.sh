#!/usr/bin/env bash
# Checks scripts/run.sh the way a fresh machine with only the build packages sees it: in a mount namespace
# where the test frameworks' headers, libraries, CMake and pkg-config files are hidden, it builds into a
# temporary folder (or BUILD_DIR, which is kept) with run.sh's own options, and the program it starts without a
# display must refuse with its own message (rather than the build failing first).
#
#   scripts/check-run-build.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ${1:-} != --hidden ]]; then
    namespace=(unshare --mount --propagation private)
    [[ $(id -u) -eq 0 ]] || namespace+=(--map-root-user)
    exec "${namespace[@]}" "$0" --hidden "$@"
fi
kept_build=${2:-}

# Directories go under an empty tmpfs; files under /dev/null, which neither a compiler, a linker nor
# pkg-config takes for what it was; links that lead nowhere hide nothing.
shopt -s nullglob
for path in /usr/include/{gtest,gmock,benchmark} /usr/src/{googletest,gtest} \
    /usr/lib/*/cmake/{GTest,benchmark} /usr/lib/*/lib{gtest,gmock,benchmark}* \
    /usr/{lib/*,share}/pkgconfig/{gtest,gmock,benchmark}*.pc; do
    if [[ ! -e $path ]]; then
        continue
    elif [[ -d $path ]]; then
        mount -t tmpfs none "$path"
    else
        mount --bind /dev/null "$path"
    fi
done
[[ ! -s /usr/include/gtest/gtest.h && ! -s /usr/include/gmock/gmock.h ]] || {
    echo "the test frameworks are still visible"
    exit 1
}

if [[ -n $kept_build ]]; then
    mkdir -p "$kept_build"
    build=$kept_build
else
    build=$(mktemp -d)
    trap 'rm -rf "$build"' EXIT
fi
status=0
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SUDO_USER LUMARO_RUN_BUILD="$build" scripts/run.sh 2>&1) || status=$?
refusal="Lumaro cannot start: no X11 display (DISPLAY is not set)."
if [[ $status -eq 0 ]] || ! grep -qxF "$refusal" <<<"$output"; then
    echo "$output"
    echo "scripts/run.sh without the test frameworks and without a display exited with $status; expected it to" \
        "build and the program to refuse with: $refusal"
    exit 1
fi
echo "Run build: builds without the test frameworks; without a display the program refuses (exit $status)"
