#include "App/CommandLine.h"

#include "support/English.h"

#include <gtest/gtest.h>

namespace lumaro {
namespace command_line_test {

using testing::english;
using Request = CommandLine::Request;

CommandLine parsed(const QStringList& arguments)
{
    return CommandLine::parse(QStringList {QStringLiteral("/usr/bin/lumaro")} + arguments);
}

TEST(CommandLineTest, TellsWhatEachCommandLineAsksFor)
{
    const struct {
        QStringList arguments;
        Request request;
        // The first line of the error, for a refused command line.
        const char* error;
    } cases[] = {
        {{}, Request::run, ""},
        {{"--lumaro-ui-test-pause-tour"}, Request::run, ""},
        {{"--help"}, Request::help, ""},
        {{"-h"}, Request::help, ""},
        {{"--version"}, Request::version, ""},
        // Help comes first, as anywhere.
        {{"--version", "--help"}, Request::help, ""},
        {{"--frobnicate"}, Request::invalid, "lumaro: unknown option '--frobnicate'"},
        {{"-x"}, Request::invalid, "lumaro: unknown option '-x'"},
        // Qt's own options are not offered: the program sets up Qt itself.
        {{"-platform", "wayland"}, Request::invalid, "lumaro: unknown option '-p'"},
        // Nothing else runs when anything on the line is wrong, a help option included.
        {{"--help", "--frobnicate"}, Request::invalid, "lumaro: unknown option '--frobnicate'"},
        {{"--version=2"}, Request::invalid, "lumaro: the option '--version' takes no value"},
        {{"settings"}, Request::invalid, "lumaro: unexpected argument 'settings'"},
        {{"--", "--help"}, Request::invalid, "lumaro: unexpected argument '--help'"},
    };
    for (const auto& c : cases) {
        const CommandLine commandLine = parsed(c.arguments);
        const std::string line = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(commandLine.request(), c.request) << line;
        if (c.request != Request::invalid)
            continue;
        const QStringList error = commandLine.error(english()).split(u'\n');
        EXPECT_EQ(error.value(0), QString::fromUtf8(c.error)) << line;
        EXPECT_EQ(error.value(1), QStringLiteral("Try 'lumaro --help' for more information.")) << line;
    }
}

TEST(CommandLineTest, TheUsageListsTheOptionsUnderTheNameTheProgramWasStartedBy)
{
    const QString usage
        = CommandLine::parse({QStringLiteral("./build/src/lumaro"), QStringLiteral("-h")}).usage(english());
    EXPECT_TRUE(usage.startsWith(QStringLiteral("Usage: lumaro [options]\n"))) << usage.toStdString();
    EXPECT_TRUE(
        usage.contains(QStringLiteral("Launching Lumaro again while it runs opens its settings window.")));
    EXPECT_TRUE(usage.contains(QStringLiteral("\n  -h, --help  Show this help and exit.\n")));
    EXPECT_TRUE(usage.contains(QStringLiteral("\n  --version   Show the version and exit.\n")));
    EXPECT_FALSE(usage.contains(QStringLiteral("pause"))) << "a test's launch argument is no user's option";
    EXPECT_TRUE(usage.endsWith(u'\n'));

    const Localizer japanese(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_TRUE(parsed({QStringLiteral("--help")})
                    .usage(japanese)
                    .startsWith(QStringLiteral("使い方: lumaro [オプション]\n")));
}

}  // namespace command_line_test
}  // namespace lumaro
