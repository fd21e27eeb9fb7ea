#!/usr/bin/env python3
"""Checks the source tree's floors: Models, Platform, Settings, then Services and Views side by side, then App.

Each includes only its own floor and those below, and Services never include Views. Of Services, the panels that
services make through their factories (Views/Overlays, Views/AppFinder, Views/Accessibility) include only seam
headers (interfaces and plain values, marked "// Seam:"); the menu and the settings window observe the services
themselves, as the settings flow from the services to them.

A service's logic sees the desktop only through its seams: a Services file that is not a system adapter (its name
starts with System, X11, Randr, Ewmh or AtSpi) includes no adapter header; the composition root in App builds the
adapters and hands them in.

Platform is one floor with a room per technology; xcb stays in the rooms that speak to the X server (X11, Ewmh,
Randr), so the rest of the program reaches it only through them.
"""
import re
import sys
from pathlib import Path

RANK = {"Models": 0, "Platform": 1, "Settings": 2, "Services": 3, "Views": 3, "App": 4}
PANEL_ROOMS = {"Overlays", "AppFinder", "Accessibility"}
PROJECT_INCLUDE = re.compile(r'^#include "([A-Za-z]+/[^"]+)"', re.MULTILINE)
XCB_INCLUDE = re.compile(r"^#include *<xcb/", re.MULTILINE)
XCB_ROOMS = ("Platform/X11/", "Platform/Ewmh/", "Platform/Randr/")
ADAPTER = re.compile(r"System|X11|Randr|Ewmh|AtSpi")

src = Path(__file__).resolve().parent.parent / "src"


def is_seam(header: str) -> bool:
    path = src / header
    return path.is_file() and any(line.startswith("// Seam:") for line in path.read_text().splitlines())


def is_adapter(file: str) -> bool:
    return ADAPTER.match(Path(file).name) is not None


def breaks(file: str, included: str) -> bool:
    floor, target = file.split("/", 1)[0], included.split("/", 1)[0]
    if target == floor or RANK.get(target, -1) < RANK.get(floor, -1):
        return False
    if floor == "Views" and target == "Services":
        room = file.split("/")[1]
        return room in PANEL_ROOMS and not is_seam(included)
    return True


failures = []
for path in sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp")):
    file = path.relative_to(src).as_posix()
    text = path.read_text()
    includes = PROJECT_INCLUDE.findall(text)
    failures += [f"{file} includes {included}, a floor above it" for included in includes if breaks(file, included)]
    if file.startswith("Services/") and not is_adapter(file):
        failures += [f"{file} includes the adapter {included}; a service's logic uses its seams"
                     for included in includes if included.startswith("Services/") and is_adapter(included)]
    if not file.startswith(XCB_ROOMS) and XCB_INCLUDE.search(text):
        failures.append(f"{file} includes xcb; X11 work belongs in Platform's X11, Ewmh or Randr rooms")

if failures:
    print("\n".join(failures))
    print(f"{len(failures)} include(s) break the layering")
    sys.exit(1)
print("Layering: every include stays on its floor or below; xcb only in Platform's X11, Ewmh and Randr rooms")
