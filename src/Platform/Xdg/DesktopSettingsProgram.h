#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <utility>

namespace lumaro {

// A page of a desktop's own settings program: the program's name on PATH and the argument that opens
// the page ("gnome-control-center" with "keyboard").
struct DesktopSettingsPage {
    const char* program;
    const char* argument;
};

// Starts the first of the given settings pages whose program is on PATH.
namespace DesktopSettingsProgram {

// The full path and argument of the first page whose program is found; none when no program is.
std::optional<std::pair<QString, QString>> find(std::span<const DesktopSettingsPage> pages);
// Starts that program detached; false when none is found or it could not be started.
bool open(std::span<const DesktopSettingsPage> pages);

}  // namespace DesktopSettingsProgram

}  // namespace lumaro
