#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit tests, then the
# desktop tests on the project's own two-monitor test desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/build.sh
ctest --test-dir build --label-regex unit --output-on-failure --parallel "$(nproc)"
if [[ -x tests/desktop/run.sh ]]; then
    tests/desktop/run.sh
fi
