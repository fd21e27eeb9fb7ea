#!/usr/bin/env bash
# Installs the Debian packages Lumaro needs: "build" for building and running it, "test" for building, the
# unit tests, the test desktop and the source checks, "bench" for all that and the benchmark's alternatives
# and applications. Only missing packages are installed.
set -euo pipefail

build_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libqt6svg6
    libxcb1-dev libxcb-randr0-dev libxcb-keysyms1-dev libxcb-ewmh-dev libxcb-xkb-dev libxcb-res0-dev
    libxcb-xtest0-dev libicu-dev libssl-dev zlib1g-dev
)
test_packages=(
    googletest libgtest-dev libgmock-dev
    xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils x11-utils openbox xdotool wmctrl
    dbus dbus-x11 at-spi2-core xcompmgr trayer imagemagick fonts-noto-cjk desktop-file-utils libglib2.0-bin openssl
    clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14 python3
    linguist-qt6
)
bench_packages=(
    xbindkeys mousepad assistant-qt6
)

packages=("${build_packages[@]}")
case "${1:-build}" in
test) packages+=("${test_packages[@]}") ;;
bench) packages+=("${test_packages[@]}" "${bench_packages[@]}") ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

install=(apt-get install -y -qq --no-install-recommends "${missing[@]}")
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        echo "Missing packages: ${missing[*]}" >&2
        echo "Neither root nor sudo is at hand to install them; as root, run:" >&2
        echo "  apt-get update && DEBIAN_FRONTEND=noninteractive ${install[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
# Through env, as sudo keeps none of the caller's variables.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
