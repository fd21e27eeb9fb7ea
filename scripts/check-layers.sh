#!/usr/bin/env bash
# Checks the source tree's floors: Models, Platform, Settings, then Services and Views side by side, then App.
# Each includes only its own floor and those below, and Services never include Views. Of Services, the panels
# that services make through their factories (Views/Overlays, Views/AppFinder) include only seam headers
# (interfaces and plain values, marked "// Seam:"); the menu and the settings window observe the services
# themselves, as the settings flow from the services to them. xcb stays in Platform.
set -euo pipefail
cd "$(dirname "$0")/../src"

rank() {
    case "$1" in
        Models) echo 0 ;; Platform) echo 1 ;; Settings) echo 2 ;; Services | Views) echo 3 ;; App) echo 4 ;;
        *) echo -1 ;;
    esac
}

failures=0
while IFS= read -r file; do
    floor=${file%%/*}
    while IFS= read -r included; do
        target=${included%%/*}
        if [[ $target == "$floor" ]] || [[ $(rank "$target") -lt $(rank "$floor") ]]; then
            continue
        fi
        if [[ $floor == Views && $target == Services ]]; then
            room=${file#Views/}
            room=${room%%/*}
            if [[ $room != Overlays && $room != AppFinder ]] || grep -q '^// Seam:' "$included" 2>/dev/null; then
                continue
            fi
        fi
        echo "$file includes $included, a floor above it"
        failures=$((failures + 1))
    done < <(sed -n -E 's/^#include "([A-Za-z]+\/[^"]+)".*/\1/p' "$file")
    if [[ $floor != Platform ]] && grep -q -E '^#include *<xcb/' "$file"; then
        echo "$file includes xcb; X11 work belongs in Platform"
        failures=$((failures + 1))
    fi
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)

if [[ $failures -gt 0 ]]; then
    echo "$failures include(s) break the layering"
    exit 1
fi
echo "Layering: every include stays on its floor or below; xcb only in Platform"
