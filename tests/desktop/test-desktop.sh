#!/usr/bin/env bash
# The project's test desktop: a throwaway X11 session with two monitors of different sizes, a window
# manager, a D-Bus session and the accessibility bus switched on. Desktop tests run on it; developers
# can start it by hand to poke at it.
#
#   test-desktop.sh run COMMAND [ARG...]  start it, run COMMAND inside, stop it; exits with COMMAND's status
#   test-desktop.sh shell                 an interactive shell on it; stopped when the shell exits
#   test-desktop.sh start                 start it and leave it running; prints the variables to export,
#                                         so use: eval "$(tests/desktop/test-desktop.sh start)"
#   test-desktop.sh stop [DIR]            stop the one in DIR (default: $LUMARO_TEST_DESKTOP_DIR)
#   test-desktop.sh compositor on|off     start or stop a compositing manager on the desktop of this
#                                         environment; returns once the change took effect
#   test-desktop.sh tray on|off           start or stop an XEmbed system tray (trayer) at the top right of
#                                         the primary monitor; it reserves no space, so frames stay as they are
set -euo pipefail

readonly primary_mode=(lumaro-1920x1080 173.00 1920 2048 2248 2576 1080 1083 1088 1120 -hsync +vsync)
readonly secondary_mode=(lumaro-1280x1024 109.00 1280 1368 1496 1712 1024 1027 1034 1063 -hsync +vsync)
readonly first_display=20 last_display=99
readonly poll_interval=0.05

log() { echo "test-desktop: $*" >&2; }

# Polls COMMAND (each one bounds its own requests) until it succeeds. Fails with 1 after SECONDS, or
# with 2 as soon as PID has exited.
wait_for() {
    local pid=$1 seconds=$2
    shift 2
    local attempts attempt
    attempts=$(awk -v s="$seconds" -v i="$poll_interval" 'BEGIN { print int(s / i) }')
    for ((attempt = 0; attempt < attempts; attempt++)); do
        kill -0 "$pid" 2>/dev/null || return 2
        "$@" >/dev/null 2>&1 && return 0
        sleep "$poll_interval"
    done
    return 1
}

# Starts a daemon in its own session, so an interrupt of the caller leaves it to the orderly stop, and
# records its process group (with everything it spawns) for stopping, leaving its id in spawned_pid.
spawn() {
    local name=$1
    shift
    setsid "$@" >"$desktop_dir/$name.log" 2>&1 </dev/null &
    spawned_pid=$!
    echo "$spawned_pid" >"$desktop_dir/$name.pid"
}

# Whether a process group still has a running member. Orphans are reaped by init only after a while, so
# zombies count as gone.
group_alive() {
    ps -e -o pgid=,stat= | awk -v group="$1" '$1 == group && $2 !~ /^Z/ { found = 1 } END { exit !found }'
}

write_xorg_config() {
    # The dummy driver needs video memory for the whole root window spanning both monitors; input
    # hotplugging is off because the container has no input devices (XTEST still works).
    cat >"$1" <<'EOF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU" "false"
    Option "DontVTSwitch" "true"
    Option "DontZap" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
EndSection
EOF
}

# The desktop's directory goes away when it stops, so a failure shows the log's end right away.
print_log_tail() {
    [[ -s $1 ]] || return 0
    log "last lines of $1:"
    tail -n 25 "$1" >&2
}

# True once the X server with PID answers on DISPLAY. Another server may answer there while ours is still
# starting or about to lose the race for the number; the lock file names the one that won.
serves_display() {
    local display=$1 pid=$2
    [[ $(tr -d ' ' <"/tmp/.X$display-lock") == "$pid" ]] 2>/dev/null && timeout 2 xdpyinfo -display ":$display"
}

start_xorg() {
    mkdir -p "$desktop_dir/xorg/conf.d"
    write_xorg_config "$desktop_dir/xorg/xorg.conf"
    local display status
    for ((display = first_display; display <= last_display; display++)); do
        [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]] && continue
        # Xorg takes the display's lock file atomically; losing a race to another server shows up as an
        # early exit, and the next number is tried. No VTs here: share the current one, never switch.
        spawn xorg Xorg ":$display" -config "$desktop_dir/xorg/xorg.conf" \
            -configdir "$desktop_dir/xorg/conf.d" -logfile "$desktop_dir/xorg/Xorg.log" \
            -noreset -nolisten tcp -sharevts -novtswitch
        status=0
        wait_for "$spawned_pid" 10 serves_display "$display" "$spawned_pid" || status=$?
        if ((status == 0)); then
            export DISPLAY=":$display"
            return 0
        fi
        if ((status == 2)) && grep -q "already active" "$desktop_dir/xorg.log"; then
            continue
        fi
        log "Xorg on :$display $( ((status == 2)) && echo "exited" || echo "did not answer within 10 s")"
        print_log_tail "$desktop_dir/xorg.log"
        print_log_tail "$desktop_dir/xorg/Xorg.log"
        return 1
    done
    log "no free display number between :$first_display and :$last_display"
    return 1
}

arrange_monitors() {
    xrandr --newmode "${primary_mode[@]}" &&
        xrandr --newmode "${secondary_mode[@]}" &&
        xrandr --addmode DUMMY0 "${primary_mode[0]}" &&
        xrandr --addmode DUMMY1 "${secondary_mode[0]}" &&
        xrandr --output DUMMY0 --mode "${primary_mode[0]}" --pos 0x0 --primary \
            --output DUMMY1 --mode "${secondary_mode[0]}" --pos 1920x0 || {
        log "could not arrange the monitors with xrandr"
        print_log_tail "$desktop_dir/xorg/Xorg.log"
        return 1
    }
}

session_bus_answers() {
    dbus-send --session --reply-timeout=1000 --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.GetId
}

start_session_bus() {
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
    # Started after the X server, so services it activates (the accessibility bus) inherit DISPLAY.
    spawn dbus dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS"
    wait_for "$spawned_pid" 5 session_bus_answers || {
        log "the D-Bus session bus did not start"
        print_log_tail "$desktop_dir/dbus.log"
        return 1
    }
}

accessibility_enabled() {
    dbus-send --session --reply-timeout=1000 --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Get string:org.a11y.Status string:IsEnabled | grep -q 'boolean true'
}

accessibility_bus_answers() {
    local address
    address=$(dbus-send --session --reply-timeout=1000 --print-reply=literal --dest=org.a11y.Bus \
        /org/a11y/bus org.a11y.Bus.GetAddress) || return 1
    address=${address//[[:space:]]/}
    [[ -n $address ]] && dbus-send --bus="$address" --reply-timeout=1000 --print-reply \
        --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetId
}

enable_accessibility() {
    # Switched on before any test application starts: toolkits read the switch once, at start.
    local dbus_pid
    dbus_pid=$(cat "$desktop_dir/dbus.pid")
    dbus-send --session --reply-timeout=2000 --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
        >/dev/null 2>&1 || true
    wait_for "$dbus_pid" 5 accessibility_enabled && wait_for "$dbus_pid" 5 accessibility_bus_answers || {
        log "the accessibility bus did not start or did not take IsEnabled"
        print_log_tail "$desktop_dir/dbus.log"
        return 1
    }
}

window_manager_running() {
    timeout 2 xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id #'
}

start_window_manager() {
    spawn openbox openbox --sm-disable
    wait_for "$spawned_pid" 10 window_manager_running || {
        log "openbox is not managing the screen"
        print_log_tail "$desktop_dir/openbox.log"
        return 1
    }
}

write_environment_file() {
    {
        echo "unset WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER AT_SPI_BUS_ADDRESS XDG_CURRENT_DESKTOP" \
            "XDG_SESSION_DESKTOP DESKTOP_SESSION"
        local name
        for name in LUMARO_TEST_DESKTOP_DIR DISPLAY DBUS_SESSION_BUS_ADDRESS HOME XDG_CONFIG_HOME \
            XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR XDG_SESSION_TYPE QT_QPA_PLATFORM; do
            printf 'export %s=%q\n' "$name" "${!name}"
        done
    } >"$desktop_dir/env"
}

start_desktop() {
    desktop_dir=$(mktemp -d "${TMPDIR:-/tmp}/lumaro-desktop.XXXXXX")
    # Everything the session persists (the accessibility switch included) goes to a throwaway home.
    unset WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER AT_SPI_BUS_ADDRESS XDG_CURRENT_DESKTOP \
        XDG_SESSION_DESKTOP DESKTOP_SESSION
    export LUMARO_TEST_DESKTOP_DIR=$desktop_dir
    export HOME=$desktop_dir/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
    export XDG_STATE_HOME=$HOME/.local/state XDG_RUNTIME_DIR=$desktop_dir/runtime
    export XDG_SESSION_TYPE=x11 QT_QPA_PLATFORM=xcb
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"

    start_xorg && arrange_monitors && start_session_bus && enable_accessibility && start_window_manager ||
        return 1
    write_environment_file
    log "running on $DISPLAY (state in $desktop_dir)"
}

# Stops every process group the desktop recorded, newest first, then removes its directory.
stop_desktop() {
    local dir=$1 name groups=() pgid attempt
    [[ -d $dir && $(basename "$dir") == lumaro-desktop.* ]] || return 0
    for name in tray compositor openbox dbus xorg; do
        [[ -f $dir/$name.pid ]] && groups+=("$(cat "$dir/$name.pid")")
    done
    for pgid in "${groups[@]}"; do
        kill -TERM -- "-$pgid" 2>/dev/null || true
    done
    for ((attempt = 0; attempt < 100; attempt++)); do
        local alive=0
        for pgid in "${groups[@]}"; do
            group_alive "$pgid" && alive=1
        done
        ((alive)) || break
        sleep "$poll_interval"
    done
    for pgid in "${groups[@]}"; do
        kill -KILL -- "-$pgid" 2>/dev/null || true
    done
    rm -rf "$dir"
}

compositor_window_exists() {
    timeout 2 xwininfo -root -children | grep -q '"xcompmgr"'
}

compositor() {
    local dir=${LUMARO_TEST_DESKTOP_DIR:?"not on the test desktop (LUMARO_TEST_DESKTOP_DIR is not set)"}
    local pid_file=$dir/compositor.pid pid
    case ${1:-} in
    on)
        if [[ -f $pid_file ]] && kill -0 "$(cat "$pid_file")" 2>/dev/null; then
            return 0
        fi
        desktop_dir=$dir
        spawn compositor xcompmgr
        pid=$spawned_pid
        wait_for "$pid" 5 compositor_window_exists || {
            log "xcompmgr did not start"
            print_log_tail "$dir/compositor.log"
            kill -TERM -- "-$pid" 2>/dev/null || true
            rm -f "$pid_file"
            return 1
        }
        ;;
    off)
        [[ -f $pid_file ]] || return 0
        pid=$(cat "$pid_file")
        kill -TERM -- "-$pid" 2>/dev/null || true
        # Gone from the server means its selection is released too.
        local attempt
        for ((attempt = 0; attempt < 100; attempt++)); do
            group_alive "$pid" || compositor_window_exists || break
            sleep "$poll_interval"
        done
        kill -KILL -- "-$pid" 2>/dev/null || true
        rm -f "$pid_file"
        ;;
    *)
        log "usage: test-desktop.sh compositor on|off"
        return 2
        ;;
    esac
}

tray_window_exists() {
    timeout 2 xwininfo -root -children | grep -q '("trayer" "Trayer")'
}

# A panel that holds tray icons only: a dock window without struts, so no test's work area changes.
tray() {
    local dir=${LUMARO_TEST_DESKTOP_DIR:?"not on the test desktop (LUMARO_TEST_DESKTOP_DIR is not set)"}
    local pid_file=$dir/tray.pid pid attempt
    case ${1:-} in
    on)
        if [[ -f $pid_file ]] && kill -0 "$(cat "$pid_file")" 2>/dev/null; then
            return 0
        fi
        desktop_dir=$dir
        spawn tray trayer --edge top --align right --widthtype request --height 24 --monitor primary \
            --SetDockType true --SetPartialStrut false --transparent false
        pid=$spawned_pid
        wait_for "$pid" 5 tray_window_exists || {
            log "trayer did not start"
            print_log_tail "$dir/tray.log"
            kill -TERM -- "-$pid" 2>/dev/null || true
            rm -f "$pid_file"
            return 1
        }
        ;;
    off)
        [[ -f $pid_file ]] || return 0
        pid=$(cat "$pid_file")
        kill -TERM -- "-$pid" 2>/dev/null || true
        for ((attempt = 0; attempt < 100; attempt++)); do
            group_alive "$pid" || break
            sleep "$poll_interval"
        done
        kill -KILL -- "-$pid" 2>/dev/null || true
        rm -f "$pid_file"
        ;;
    *)
        log "usage: test-desktop.sh tray on|off"
        return 2
        ;;
    esac
}

# Runs COMMAND on a freshly started desktop, which is stopped however COMMAND ends.
run_on_desktop() {
    desktop_dir=""
    trap 'stop_desktop "$desktop_dir"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    start_desktop || exit 1
    local status=0
    "$@" || status=$?
    exit "$status"
}

case ${1:-} in
run)
    shift
    (($#)) || { log "usage: test-desktop.sh run COMMAND [ARG...]"; exit 2; }
    run_on_desktop "$@"
    ;;
shell)
    run_on_desktop "${SHELL:-bash}" -i
    ;;
start)
    desktop_dir=""
    trap 'stop_desktop "$desktop_dir"' EXIT
    start_desktop || exit 1
    trap - EXIT
    cat "$desktop_dir/env"
    ;;
stop)
    stop_desktop "${2:-${LUMARO_TEST_DESKTOP_DIR:?"give the desktop's directory or set LUMARO_TEST_DESKTOP_DIR"}}"
    ;;
compositor)
    compositor "${2:-}"
    ;;
tray)
    tray "${2:-}"
    ;;
*)
    sed -n '2,/^set -euo/{/^#/s/^# \{0,1\}//p}' "$0" >&2
    exit 2
    ;;
esac
