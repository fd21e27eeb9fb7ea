#!/usr/bin/env bash
# Measures Lumaro against xbindkeys + xdotool on the project's test desktop: installs what is missing,
# builds, runs the harness on a fresh test desktop, prints the table and keeps it in bench/results/latest.md.
# Arguments go to the harness (lumaro_bench --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh bench
scripts/build.sh
mkdir -p bench/results
# With the desktop's tray running, as on a user's desktop: Lumaro docks its icon at every start instead of
# opening its settings window.
exec tests/desktop/test-desktop.sh run bash -c 'tests/desktop/test-desktop.sh tray on && exec "$@"' bench \
    build/bench/lumaro_bench --output bench/results/latest.md "$@"
