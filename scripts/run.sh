#!/usr/bin/env bash
# Installs what is missing, builds Lumaro and runs it on the current X11 desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
scripts/build.sh
exec build/src/lumaro "$@"
