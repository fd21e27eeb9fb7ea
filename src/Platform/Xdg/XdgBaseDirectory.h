#pragma once

#include <QString>

#include <optional>

namespace lumaro {

// Where the XDG base directory rules put the user's own files.
namespace XdgBaseDirectory {

// The user's configuration folder: $XDG_CONFIG_HOME, else $HOME/.config. A variable that is not a full path
// counts as unset, as the rules say; none without a home.
std::optional<QString> configHome();

}  // namespace XdgBaseDirectory

}  // namespace lumaro
