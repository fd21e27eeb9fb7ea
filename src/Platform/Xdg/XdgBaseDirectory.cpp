/*
 * Works the folder out from the environment on each call, without checking that it exists; an
 * unset variable reads as empty, hence not absolute.
 */
#include "Platform/Xdg/XdgBaseDirectory.h"

#include <QDir>

namespace lumaro {

std::optional<QString> XdgBaseDirectory::configHome()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(configHome))
        return configHome;
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home))
        return QDir(home).filePath(QStringLiteral(".config"));
    return std::nullopt;
}

}  // namespace lumaro
