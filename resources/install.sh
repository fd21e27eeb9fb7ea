#!/usr/bin/env bash
# Installs this unpacked Lumaro folder for the user who runs it: a desktop entry that starts this folder's
# program by its full path, so application menus (and the desktop's startup settings) find it without PATH,
# and its icon. Nothing else leaves the folder; run it again after moving the folder. Lumaro updates itself
# by replacing this whole folder, which it can when you may write the folder and the folder above it.
#
#   ./install.sh
set -euo pipefail

tree=$(cd "$(dirname "$0")" && pwd -P)
program=$tree/bin/lumaro
data=${XDG_DATA_HOME:-$HOME/.local/share}
entry_name=com.velderan.lumaro.desktop

# A path as the value of an Exec line (Desktop Entry rules): quoted when it holds a reserved character,
# with '"', '`', '$' and '\' escaped inside the quotes and '%' doubled; then escaped as a string value.
exec_value() {
    local argument=$1 reserved=$' \t\n"\'\\><~|&;$*?#()`' value= char i quote=false
    [[ -n $argument ]] || quote=true
    for ((i = 0; i < ${#argument}; i++)); do
        [[ $reserved != *"${argument:i:1}"* ]] || quote=true
    done
    for ((i = 0; i < ${#argument}; i++)); do
        char=${argument:i:1}
        if $quote && [[ $char == [\"\`\$\\] ]]; then
            value+='\'
        fi
        value+=$char
        [[ $char != % ]] || value+=%
    done
    ! $quote || value="\"$value\""
    value=${value//\\/\\\\}
    value=${value//$'\n'/\\n}
    value=${value//$'\t'/\\t}
    value=${value//$'\r'/\\r}
    printf '%s' "$value"
}

# Written beside its place and renamed into it, so a menu never reads half an entry.
install_file() {
    local content_source=$1 destination=$2
    mkdir -p "$(dirname "$destination")"
    cat "$content_source" >"$destination.new"
    mv -f "$destination.new" "$destination"
}

# What the program needs on Debian 12, checked where dpkg keeps the record; elsewhere its first start says
# what is missing.
runtime_packages=(libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libqt6network6 libqt6svg6 libicu72 libssl3
    zlib1g libxcb1 libxcb-randr0 libxcb-ewmh2 libxcb-res0 libxcb-keysyms1 libxcb-xkb1)
if command -v dpkg-query >/dev/null; then
    missing=()
    for package in "${runtime_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
            missing+=("$package")
    done
    if [[ ${#missing[@]} -gt 0 ]]; then
        echo "Lumaro needs these packages first; install them and run install.sh again:" >&2
        echo "  sudo apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
fi

version=$("$program" --version) || {
    echo "$program does not run on this machine; nothing was installed." >&2
    exit 1
}

exec_line="Exec=$(exec_value "$program")"
entry=$(mktemp)
trap 'rm -f "$entry"' EXIT
while IFS= read -r line || [[ -n $line ]]; do
    [[ $line != Exec=* ]] || line=$exec_line
    printf '%s\n' "$line"
done <"$tree/share/applications/$entry_name" >"$entry"
install_file "$entry" "$data/applications/$entry_name"
install_file "$tree/share/icons/hicolor/scalable/apps/com.velderan.lumaro.svg" \
    "$data/icons/hicolor/scalable/apps/com.velderan.lumaro.svg"

echo "Installed $version from $tree: Lumaro is in your application menu ($data/applications/$entry_name)."
if [[ -e $tree/.lumaro-installation && -w $tree && -x $tree && -w $(dirname "$tree") && -x $(dirname "$tree") ]]
then
    echo "It updates itself by replacing this folder."
else
    echo "It cannot replace $tree when it updates (you may not write that folder and the folder above it):" \
        "verified updates are kept in ${XDG_CACHE_HOME:-$HOME/.cache}/Lumaro/updates/ to unpack by hand."
fi
echo "Start it from the menu, or with: $program"
