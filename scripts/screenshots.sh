#!/usr/bin/env bash
# Regenerates docs/screenshots from the real program on the test desktop (started for the run when this runs
# outside it), into $LUMARO_SCREENSHOT_DIR (default docs/screenshots). One function per shot; `main` at the end
# lists them, so a feature that lands adds its function and a line there.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z ${LUMARO_TEST_DESKTOP_DIR:-} ]]; then
    exec tests/desktop/test-desktop.sh run "$0" "$@"
fi

build=${LUMARO_BUILD_DIR:-$PWD/build}
out=${LUMARO_SCREENSHOT_DIR:-$PWD/docs/screenshots}
work=$(mktemp -d)
application_id=com.velderan.lumaro
lumaro_pid=
app_pid=
compositor_pid=
trap 'cleanup' EXIT

# The test desktop: monitor 1 is 1920x1080 at 0,0 (primary), monitor 2 is 1280x1024 at 1920,0.
screen1_centre=(960 540)
screen2_centre=(2560 512)

log() { echo "screenshots: $*" >&2; }

cleanup() {
    stop_lumaro
    stop_app
    compositor off
    accessibility on
    tray off
    rm -rf "$work"
}

# Starts the program with a settings file of its own holding the given JSON members (for example
# '"appearance": "dark"') and waits until its shortcuts are registered.
start_lumaro() {
    local config=$work/config
    rm -rf "$config" && mkdir -p "$config"
    printf '{%s}\n' "${1:-}" >"$config/$application_id.json"
    until ! gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$application_id" | grep -q true; do sleep 0.1; done
    XDG_CONFIG_HOME=$config QT_LOGGING_RULES='com.velderan.pintrel.*=true' \
        "$build/src/lumaro" 2>"$work/lumaro.log" &
    lumaro_pid=$!
    for _ in $(seq 150); do
        grep -q 'Registered [0-9]* global shortcuts' "$work/lumaro.log" && return 0
        sleep 0.1
    done
    log "lumaro did not register its shortcuts:"
    cat "$work/lumaro.log" >&2
    return 1
}

stop_lumaro() {
    [[ -n $lumaro_pid ]] || return 0
    kill "$lumaro_pid" 2>/dev/null || true
    wait "$lumaro_pid" 2>/dev/null || true
    lumaro_pid=
}

# Another program's window (the tests' application) on monitor 1, made active.
start_app() {
    # It reads commands from its input, so that stays open while it runs.
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$build/tests/desktop/lumaro-test-app" --title Editor \
        --geometry 640x420+300+200 < <(sleep 600) >/dev/null 2>&1 &
    app_pid=$!
    local window=
    for _ in $(seq 100); do
        window=$(xdotool search --pid "$app_pid" --name '^Editor$' 2>/dev/null | head -n1) && [[ -n $window ]] && break
        sleep 0.1
    done
    [[ -n $window ]] || { log "the test application did not show its window"; return 1; }
    xdotool windowactivate --sync "$window"
}

stop_app() {
    [[ -n $app_pid ]] || return 0
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=
}

compositor() {
    if [[ $1 == on && -z $compositor_pid ]]; then
        xcompmgr -n &
        compositor_pid=$!
        sleep 0.5
    elif [[ $1 == off && -n $compositor_pid ]]; then
        kill "$compositor_pid" 2>/dev/null || true
        wait "$compositor_pid" 2>/dev/null || true
        compositor_pid=
        sleep 0.3
    fi
}

# The test desktop's tray: on, as on a user's desktop, the program starts without opening its settings window.
tray() { tests/desktop/test-desktop.sh tray "$1"; }

# The desktop's accessibility switch: off, the program asks for the permission.
accessibility() {
    local value=true
    [[ $1 == off ]] && value=false
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled "<$value>" >/dev/null
}

pointer_to() { xdotool mousemove "$1" "$2"; }
press() { xdotool key "$1"; }

# capture NAME CENTRE_X CENTRE_Y WIDTH HEIGHT: the root window's pixels around a centre.
capture() {
    local name=$1 x=$(($2 - $4 / 2)) y=$(($3 - $5 / 2))
    import -window root -crop "$4x$5+$x+$y" +repage "$out/$name.png"
    log "$name.png"
}

# A quiet backdrop, so translucent panels show what lies behind them.
backdrop() { xsetroot -solid '#5d7a99'; }

shot_badges() { # appearance suffix
    start_lumaro "\"appearance\": \"$1\""
    pointer_to 200 300
    press ctrl+super+space
    sleep 0.8
    capture "badge-$2" "${screen1_centre[@]}" 360 270
    stop_lumaro
}

shot_ring() { # appearance suffix
    start_lumaro "\"appearance\": \"$1\""
    pointer_to 1040 580
    press ctrl+super+Return
    sleep 0.25
    capture "ring-$2" 1040 580 120 120
    stop_lumaro
}

shot_status_success() { # appearance suffix
    start_lumaro "\"appearance\": \"$1\""
    start_app
    press ctrl+alt+super+2
    sleep 1
    capture "status-success-$2" "${screen2_centre[@]}" 460 180
    stop_app
    stop_lumaro
}

shot_status_failure() { # appearance suffix
    start_lumaro "\"appearance\": \"$1\""
    # No application of its own: nothing active (light, the first run) or the closed window of an earlier shot
    # still named active (dark) leaves nothing to move.
    pointer_to 300 300
    press ctrl+alt+super+2
    sleep 0.5
    capture "status-failure-$2" "${screen2_centre[@]}" 460 180
    stop_lumaro
}

shot_permission_prompt() { # appearance suffix
    start_lumaro "\"appearance\": \"$1\""
    accessibility off
    pointer_to 300 300
    press ctrl+alt+super+2
    sleep 0.8
    capture "permission-prompt-$2" "${screen1_centre[@]}" 620 390
    press Escape
    accessibility on
    stop_lumaro
}

# Shots that need a pose the running program cannot be put in from outside (a tour step held still, a chosen
# set of applications, refused shortcuts, an update on offer) are taken by their desktop tests.
shot_by_test() { # gtest-filter pictures
    LUMARO_SCREENSHOT_DIR=$out "$build/tests/desktop/lumaro_desktop_tests" --gtest_filter="$1" \
        >"$work/test.log" 2>&1 || { cat "$work/test.log" >&2; return 1; }
    log "$2"
}

# The settings window on one tab, in one appearance and language, opened by a second launch.
shot_settings_window() { # tab appearance language name
    start_lumaro "\"selectedPreferencesTab\": \"$1\", \"appearance\": \"$2\", \"language\": \"$3\""
    XDG_CONFIG_HOME=$work/config "$build/src/lumaro" 2>>"$work/lumaro.log" || true
    capture_settings_window "$4"
    stop_lumaro
}

# The settings window that opens by itself on a desktop without a tray, on the Settings page.
shot_settings_without_tray() { # appearance language name
    tray off
    start_lumaro "\"appearance\": \"$1\", \"language\": \"$2\""
    capture_settings_window "$3"
    stop_lumaro
    tray on
}

# capture_settings_window NAME: the program's settings window, once it is on screen.
# Waits up to 20 s: without a tray the program opens it by itself only 10 s after its start.
capture_settings_window() {
    local window= candidate width widest=0
    for _ in $(seq 200); do
        # The largest window of the program that is on screen: the tray icon is one too.
        for candidate in $(xdotool search --onlyvisible --pid "$lumaro_pid" 2>/dev/null); do
            width=$(xwininfo -id "$candidate" | awk '/Width:/ {print $2}')
            ((width > widest)) && widest=$width && window=$candidate
        done
        ((widest > 400)) && break
        sleep 0.1
    done
    ((widest > 400)) || { log "the settings window did not open"; return 1; }
    sleep 0.6
    import -window "$window" "$out/$1.png"
    log "$1.png"
}

main() {
    mkdir -p "$out"
    tray on
    backdrop
    compositor on
    for appearance in light dark; do
        shot_badges "$appearance" "$appearance"
        shot_ring "$appearance" "$appearance"
        shot_status_success "$appearance" "$appearance"
        shot_status_failure "$appearance" "$appearance"
        shot_permission_prompt "$appearance" "$appearance"
    done
    for page in screens settings; do
        for appearance in light dark; do
            shot_settings_window "$page" "$appearance" english "$page-$appearance-en"
            shot_settings_window "$page" "$appearance" japanese "$page-$appearance-ja"
            shot_settings_window "$page" "$appearance" simplifiedChinese "$page-$appearance-zh_CN"
        done
    done
    for appearance in light dark; do
        shot_settings_without_tray "$appearance" english "settings-without-tray-$appearance-en"
        shot_settings_without_tray "$appearance" japanese "settings-without-tray-$appearance-ja"
    done
    # A desktop test starts only on a desktop where no other program's client is left, the compositor and the
    # tray included; the tests that need a tray start their own.
    compositor off
    tray off
    shot_by_test SettingsWindowDesktopTest.StartHereScreenshots 'start-here-*.png'
    shot_by_test ShortcutPagesDesktopTest.Screenshots 'cursor-and-apps-*.png windows-*.png accessibility-guide-*.png'
    shot_by_test '*TrayMenuScreenshots*' 'menu-*.png'
    shot_by_test '*AboutPanelScreenshots*' 'about-*.png'
    shot_by_test 'UpdateWindowScreenshots*' 'update-window-*.png'
    shot_by_test AppFinderOverlayPanelDesktopTest.TakesReviewScreenshots 'appfinder-*.png'
    shot_badges light without-compositor
    shot_ring light without-compositor
}

main
