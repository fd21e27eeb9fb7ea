/*
 * Pins down how arguments become a request, an error text, a display name and a usage text. Each
 * command line goes through parse with the program's path in front, and the resulting object is
 * then asked for these. Qt's options are passed over together with their values, anything unknown
 * makes the whole line invalid, and help outranks version on a valid line. The texts come from the
 * Localizer handed in, so the tests choose their language.
 */
#include "App/CommandLine.h"

#include "support/English.h"

#include <gtest/gtest.h>

namespace lumaro {
namespace command_line_test {

using testing::english;
using Request = CommandLine::Request;

// Puts a program path first, as in argv, so that the rows below hold just the arguments that
// follow it.
CommandLine parsed(const QStringList& arguments)
{
    return CommandLine::parse(QStringList {QStringLiteral("/usr/bin/lumaro")} + arguments);
}

TEST(CommandLineTest, TellsWhatEachCommandLineAsksFor)
{
    // Qt's options count with one dash or two, and a separate value is consumed whatever it looks
    // like: in "-title --version" the second word is a title, so the request is run. The "=" form
    // is not open to all of them: "-style=Fusion" passes while "-session=1" is refused. After a
    // bare "--" everything is positional, which makes "--help" an unexpected argument there.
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
        {{"-help"}, Request::help, ""},
        // Qt's own options are Qt's, as in any Qt program: a session manager restores a session with one.
        {{"-session", "1012c0a8-1700000000"}, Request::run, ""},
        {{"--session", "1012c0a8-1700000000", "--lumaro-ui-test-pause-tour"}, Request::run, ""},
        {{"-display", ":0", "-style", "Fusion", "-style=Fusion", "-platform", "xcb", "-reverse"},
            Request::run, ""},
        {{"-geometry", "800x600", "-name", "lumaro", "-stylesheet=a.qss", "--help"}, Request::help, ""},
        // Its value is Qt's even where it looks like an option.
        {{"-title", "--version"}, Request::run, ""},
        // Unknown options are named as they were written.
        {{"--frobnicate"}, Request::invalid, "lumaro: unknown option '--frobnicate'"},
        {{"-x"}, Request::invalid, "lumaro: unknown option '-x'"},
        {{"-frobnicate"}, Request::invalid, "lumaro: unknown option '-frobnicate'"},
        {{"-session", "1", "--frob=2"}, Request::invalid, "lumaro: unknown option '--frob'"},
        {{"-session=1"}, Request::invalid, "lumaro: unknown option '-session'"},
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
        // Rows that are not refused leave the error column empty, and nothing is checked against
        // it.
        if (c.request != Request::invalid)
            continue;
        // An error has two lines, the complaint and the hint. QStringList::value gives an empty
        // string for a missing line, so a shorter text fails the comparison and does not index out
        // of range.
        const QStringList error = commandLine.error(english()).split(u'\n');
        EXPECT_EQ(error.value(0), QString::fromUtf8(c.error)) << line;
        EXPECT_EQ(error.value(1), QStringLiteral("Try 'lumaro --help' for more information.")) << line;
    }
}

TEST(CommandLineTest, QtsDisplayOptionNamesTheDisplayOfTheWholeProgram)
{
    EXPECT_EQ(parsed({QStringLiteral("-display"), QStringLiteral(":5")}).display(), QStringLiteral(":5"));
    EXPECT_EQ(parsed({QStringLiteral("--display"), QStringLiteral("host:1.0")}).display(),
        QStringLiteral("host:1.0"));
    // Here "-display" is the value of "-session", so no display is named.
    EXPECT_EQ(parsed({QStringLiteral("-session"), QStringLiteral("-display")}).display(), std::nullopt);
    EXPECT_EQ(parsed({}).display(), std::nullopt);
}

TEST(CommandLineTest, TheUsageListsTheOptionsUnderTheNameTheProgramWasStartedBy)
{
    // The directory part is dropped: "./build/src/lumaro" appears as "lumaro" in the usage line.
    const QString usage
        = CommandLine::parse({QStringLiteral("./build/src/lumaro"), QStringLiteral("-h")}).usage(english());
    EXPECT_TRUE(usage.startsWith(QStringLiteral("Usage: lumaro [options]\n"))) << usage.toStdString();
    EXPECT_TRUE(
        usage.contains(QStringLiteral("Launching Lumaro again while it runs opens its settings window.")));
    // The descriptions line up in one column: "-h, --help" is ten characters plus two spaces,
    // "--version" nine plus three.
    EXPECT_TRUE(usage.contains(QStringLiteral("\n  -h, --help  Show this help and exit.\n")));
    EXPECT_TRUE(usage.contains(QStringLiteral("\n  --version   Show the version and exit.\n")));
    EXPECT_FALSE(usage.contains(QStringLiteral("pause"))) << "a test's launch argument is no user's option";
    EXPECT_TRUE(usage.endsWith(u'\n'));

    // The same parsed object can be rendered in any language, since the Localizer is an argument
    // of usage and not of parse.
    const Localizer japanese(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_TRUE(parsed({QStringLiteral("--help")})
                    .usage(japanese)
                    .startsWith(QStringLiteral("使い方: lumaro [オプション]\n")));
}

}  // namespace command_line_test
}  // namespace lumaro
