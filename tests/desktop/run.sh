#!/usr/bin/env bash
# Runs the desktop tests on a freshly started test desktop, which is stopped however they end.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec tests/desktop/test-desktop.sh run ctest --test-dir build -L desktop --output-on-failure
