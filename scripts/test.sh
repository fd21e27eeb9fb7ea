#!/usr/bin/env bash
# Installs what is missing, checks the sources, builds everything and runs every test: the layering, formatting
# and clang-tidy checks; the unit tests, then the desktop tests on the project's own two-monitor test desktop;
# both again in a second build under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/); the
# build scripts/run.sh makes, on a machine without the test frameworks; and the release recipe, whose
# installed release then updates itself.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$SECONDS
step() {
    local name=$1 began=$SECONDS
    shift
    echo "== $name"
    "$@"
    echo "== $name: done in $((SECONDS - began)) s"
}

step "dependencies" scripts/install-deps.sh test
step "layering" scripts/check-layers.py
step "formatting" scripts/check-format.sh

# CI has no debugger to serve: its build skips the debug information, a third of the compile time, and
# compiles the sources in batches (a unity build), which halves the rest. The sanitizer build below still
# compiles every source on its own, so a missing include fails there.
ci_options=()
[[ ${CI:-} == true ]] && ci_options=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g0 -DNDEBUG" -DCMAKE_UNITY_BUILD=ON)
step "build" scripts/build.sh build -DLUMARO_WARNINGS_AS_ERRORS=ON "${ci_options[@]}"
step "unit tests" ctest --test-dir build --label-regex unit --output-on-failure --parallel "$(nproc)"

# The desktop tests spend most of their time waiting for the X server and the programs under test, so the
# sanitizer build, and later clang-tidy, use that time: each runs in the background at the lowest priority,
# so the tests get the processors whenever they want them, and in a session of its own, so that stopping
# the script stops it with everything it started.
logs=$(mktemp -d)
declare -A background_pids=()
trap 'for pid in "${background_pids[@]}"; do kill -- -"$pid" 2>/dev/null || true; done; rm -rf "$logs"' EXIT
in_background() {
    local name=$1
    shift
    setsid nice -n 19 "$@" >"$logs/$name" 2>&1 </dev/null &
    background_pids[$name]=$!
}
finish() {
    local name=$1 pid=${background_pids[$1]}
    cat "$logs/$name"
    if ! wait "$pid"; then
        echo "$name failed"
        return 1
    fi
}

# Unoptimised (the instrumented tests compile a third faster), with line tables for the reports. Clang
# compiles it in half GCC's time, and a second compiler reads the code with other eyes.
sanitizer_build() {
    cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG="-O0 -gline-tables-only" -DLUMARO_SANITIZE=ON >/dev/null
    cmake --build build-asan --parallel "$(nproc)" --target lumaro_unit_tests lumaro_desktop_tests
}
export -f sanitizer_build
in_background sanitizer-build bash -c sanitizer_build
# scripts/run.sh on a machine with only the build packages: its build must not need the test frameworks. The
# release recipe then follows docs/updates.md in that build folder, which it compiles again only where the
# version, the feed and the key are read; the installed release updates itself on the test desktop below.
release_check=$logs/release-check
in_background run-build bash -c 'scripts/check-run-build.sh "$1/build" && scripts/check-release.sh "$1" "$1/build"' \
    _ "$release_check"
step "desktop tests" tests/desktop/run.sh build
step "sanitizer build" finish sanitizer-build
step "run build and release recipe" finish run-build
step "release update" env LUMARO_RELEASE_CHECK="$release_check" tests/desktop/test-desktop.sh run \
    ctest --test-dir build -L desktop -R '^ReleaseUpdateDesktopTest\.' --output-on-failure
rm -rf "$release_check"

# Any report fails the test that caused it: memory errors, leaks (none from Qt, D-Bus or X11 needs
# suppressing so far) and undefined behaviour.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

in_background clang-tidy scripts/check-tidy.py build-asan
# In one process: the first run has shown each test passing on its own, and starting an instrumented process
# per test took most of this step's time. Outside ctest nothing bounds that process, so a bound of its own
# makes a test that hangs fail the step, with plenty to spare for a loaded two-core machine.
sanitizer_unit_bound=600
sanitizer_unit_tests() {
    local status=0
    timeout --kill-after=30 "$sanitizer_unit_bound" env QT_QPA_PLATFORM=offscreen \
        build-asan/tests/lumaro_unit_tests --gtest_brief=1 || status=$?
    if ((status == 124 || status == 137)); then
        echo "The unit tests under the sanitizers did not end within $sanitizer_unit_bound s: a test hangs." \
            "Run build-asan/tests/lumaro_unit_tests without --gtest_brief to see which one starts and never ends."
    fi
    return "$status"
}
step "unit tests (sanitizers)" sanitizer_unit_tests
step "desktop tests (sanitizers)" tests/desktop/run.sh build-asan
step "clang-tidy" finish clang-tidy

echo "All checks and tests passed in $((SECONDS - started)) s"
