#pragma once

#include "Platform/Xdg/DesktopEntryCatalog.h"

#include <QString>

#include <optional>

namespace lumaro {

// What a window tells about the application it belongs to; texts come from another client as they stand.
struct WindowIdentity {
    // The two halves of WM_CLASS.
    QString instance;
    QString windowClass;
    QString gtkApplicationId;
    QString kdeDesktopFile;
};

// The desktop entry a window names: its GTK application id, its KDE desktop file, then an entry whose
// StartupWMClass is the window's class or instance.
std::optional<DesktopEntry> desktopEntryFor(
    const WindowIdentity& identity, const DesktopEntryCatalog& entries);

// A name from another program as one line of plain text: control characters and line breaks become
// spaces, runs of white space one space, and it is cut to a bounded length, never inside a character.
QString plainApplicationName(const QString& name);

}  // namespace lumaro
