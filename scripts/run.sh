#!/usr/bin/env bash
# Installs what is missing, builds Lumaro into build-run/ (LUMARO_RUN_BUILD names another folder) and runs it on
# the current X11 desktop. Running needs only the build packages: the tests and the benchmark harness stay out
# of this build, and its own folder keeps it from reconfiguring the test build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build

# Started with sudo, the build and the program belong to the user who asked for them: the settings, the
# session bus and the X display are theirs, not root's.
as_user=()
if [[ $(id -u) -eq 0 && ${SUDO_USER:-root} != root ]]; then
    as_user=(runuser -u "$SUDO_USER" --)
fi
build=${LUMARO_RUN_BUILD:-build-run}
"${as_user[@]}" scripts/build.sh "$build" -DBUILD_TESTING=OFF

# sudo keeps the caller's runtime folder and session bus out of the environment: the program joins that
# user's session, not root's, through the runtime folder the login made for them and the bus in it.
session=()
if [[ ${#as_user[@]} -gt 0 ]]; then
    runtime=/run/user/${SUDO_UID:-$(id -u "$SUDO_USER")}
    if [[ -d $runtime ]]; then
        session+=(XDG_RUNTIME_DIR="$runtime")
        [[ -n ${DBUS_SESSION_BUS_ADDRESS:-} || ! -S $runtime/bus ]] ||
            session+=(DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus")
    fi
fi
exec "${as_user[@]}" env "${session[@]}" "$build/src/lumaro" "$@"
