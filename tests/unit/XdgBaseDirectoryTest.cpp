/*
 * Checks the lookup of the configuration folder: XDG_CONFIG_HOME wins if it is a full path,
 * otherwise .config below HOME is taken, and if HOME is no full path either, there is no folder.
 */
#include "Platform/Xdg/XdgBaseDirectory.h"
#include "support/EnvironmentVariable.h"

#include <gtest/gtest.h>

using namespace lumaro;
using lumaro::testing::EnvironmentVariable;

TEST(XdgBaseDirectoryTest, TheConfigurationFolderIsAFullPathOrNone)
{
    const struct {
        const char* name;
        // nullopt is a variable that is not set, "" one that is set but empty; both have to lead
        // to the same result.
        std::optional<QByteArray> configHome;
        std::optional<QByteArray> home;
        std::optional<QString> expected;
    } cases[] = {
        {"both set", "/srv/config", "/home/user", QStringLiteral("/srv/config")},
        {"no XDG_CONFIG_HOME", std::nullopt, "/home/user", QStringLiteral("/home/user/.config")},
        {"an empty XDG_CONFIG_HOME", "", "/home/user", QStringLiteral("/home/user/.config")},
        {"a relative XDG_CONFIG_HOME", "config", "/home/user", QStringLiteral("/home/user/.config")},
        {"no home", std::nullopt, std::nullopt, std::nullopt},
        {"an empty home", std::nullopt, "", std::nullopt},
        {"a relative home", "config", "home/user", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Named objects live until the end of the row, past the check that depends on both
        // variables.
        const EnvironmentVariable configHome("XDG_CONFIG_HOME", c.configHome);
        const EnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(XdgBaseDirectory::configHome(), c.expected);
    }
}
