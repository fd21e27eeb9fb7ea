#!/usr/bin/env bash
# Runs the desktop tests of a build (build/ unless named) on a freshly started test desktop, which is stopped
# however they end.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec tests/desktop/test-desktop.sh run ctest --test-dir "${1:-build}" -L desktop --output-on-failure
