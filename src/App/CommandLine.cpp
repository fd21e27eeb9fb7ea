/*
 * Sorts the program's arguments into those that Qt's application object reads and the program's
 * own, and turns the latter into a request or a fault. parse() comes first and stores the outcome
 * with the program's name and the display; usage() and error() then build their texts from that.
 * Nothing here prints or exits, which is left to the caller.
 */
#include "App/CommandLine.h"

#include "Platform/Localizer.h"
#include "Views/SettingsWindow/Tour/LumaroQuickTourView.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace lumaro {

namespace {

const QString helpName = QStringLiteral("help");
const QString versionName = QStringLiteral("version");
const QString displayName = QStringLiteral("display");

// An option that Qt's application object reads itself (QGuiApplication, QApplication and the X11 platform).
struct QtOption {
    const char* name;
    // In the next argument.
    bool takesValue;
    // Also written "-name=value".
    bool takesAttachedValue = false;
};

// The names stand without dashes, as optionName() returns them. An option missing here would go to
// the program's own parser and be reported as unknown.
constexpr QtOption qtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"geometry", true},
    {"icon", true},
    {"title", true},
    {"session", true},
    {"display", true},
    {"name", true},
    {"visual", true},
    {"style", true, true},
    {"stylesheet", true, true},
    {"qmljsdebugger", true, true},
    {"reverse", false},
    {"testability", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
};

// The option an argument names, as Qt reads it: after one dash or two.
QString optionName(const QString& argument)
{
    // An argument without a dash gives an empty name, which matches no entry of the table.
    if (!argument.startsWith(u'-'))
        return {};
    return argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
}

const QtOption* qtOption(const QString& name)
{
    for (const QtOption& option : qtOptions) {
        // The "=" must follow the name directly: "style=fusion" matches "style", but
        // "stylesheet=a.qss" does not and goes on to its own entry. "display=:1" matches nothing,
        // since that option takes its value only from the next argument.
        if (name == QLatin1String(option.name)
            || (option.takesAttachedValue && name.startsWith(QLatin1String(option.name) + u'=')))
            return &option;
    }
    return nullptr;
}

// The option part of the first argument that names the option, as it was written.
QString writtenOption(const QStringList& arguments, const QString& name)
{
    // The first argument is the program's name. The parser reports unknown options without their
    // dashes, so the arguments are searched for the spelling the user chose: for "foo", "-foo=3"
    // gives "-foo".
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        if (optionName(argument).section(u'=', 0, 0) == name)
            return argument.section(u'=', 0, 0);
    }
    // Without a match the bare name still gives the message something to show.
    return name;
}

// The first "-option=value" whose option takes no value.
QString optionWithValue(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        // Relies on being called only when the parser found no unknown option: an argument with
        // "=" then belongs to a known flag, as in "--help=yes", which gives "--help".
        if (argument.startsWith(u'-') && argument.contains(u'='))
            return argument.section(u'=', 0, 0);
    }
    return {};
}

}  // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine commandLine;
    // Only the last part of the path is kept: "/usr/bin/lumaro" gives "lumaro".
    commandLine.m_programName
        = arguments.isEmpty() ? QStringLiteral("lumaro") : QFileInfo(arguments.first()).fileName();
    // Qt's own options are left to Qt, as any Qt program does: an X session manager restores a session with
    // "-session".
    QStringList ownArguments;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString name = optionName(arguments[i]);
        // The program's name at index 0 is kept whatever it looks like, because QCommandLineParser
        // skips the first entry of its list.
        const QtOption* option = i > 0 ? qtOption(name) : nullptr;
        if (!option) {
            ownArguments << arguments[i];
            continue;
        }
        // The next argument is the option's value, when there is one.
        if (option->takesValue && name == QLatin1String(option->name) && i + 1 < arguments.size()) {
            // Stepping over the value keeps it from being taken for an argument of the program:
            // for "-title Notes", "Notes" would otherwise be reported as unexpected. A value
            // attached with "=" makes the name differ from the table's, so nothing more is skipped
            // then. When the display is given twice, the later one stays.
            ++i;
            if (name == displayName)
                commandLine.m_display = arguments[i];
        }
    }

    QCommandLineParser parser;
    // One dash or two before a word, as for Qt's options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList {QStringLiteral("h"), helpName});
    const QCommandLineOption version(versionName);
    // The tour's option is declared only so that the parser accepts it; its value is not looked at
    // here and usage() does not list it. Qt wants option names without leading dashes, hence
    // mid(2).
    parser.addOptions({help, version, QCommandLineOption(LumaroQuickTourView::pauseArgument.mid(2))});
    // parse() only reports failure, where QCommandLineParser::process() would print a message and
    // end the program itself.
    if (!parser.parse(ownArguments)) {
        // Every other fault of a command line of flags is a value given to one of them.
        const QStringList unknown = parser.unknownOptionNames();
        commandLine.m_request = Request::invalid;
        commandLine.m_fault = unknown.isEmpty() ? Fault::unexpectedValue : Fault::unknownOption;
        commandLine.m_faultyArgument = unknown.isEmpty() ? optionWithValue(ownArguments)
                                                         : writtenOption(ownArguments, unknown.first());
        return commandLine;
    }
    // The order decides between several requests: a stray argument makes even "--help" invalid,
    // and help wins over version. When none of the branches applies, the request keeps its initial
    // value.
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty()) {
        commandLine.m_request = Request::invalid;
        commandLine.m_fault = Fault::unexpectedArgument;
        commandLine.m_faultyArgument = extra.first();
    } else if (parser.isSet(help)) {
        commandLine.m_request = Request::help;
    } else if (parser.isSet(version)) {
        commandLine.m_request = Request::version;
    }
    return commandLine;
}

QString CommandLine::usage(const Localizer& localizer) const
{
    const QString options[][2] = {
        {QStringLiteral("-h, --") + helpName,
            localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Show this help and exit."))},
        {QStringLiteral("--") + versionName,
            localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Show the version and exit."))},
    };
    // The longest entry sets the column: "-h, --help" has 10 characters and "--version" 9, so both
    // are padded to 12 and, with the indent of 2, the descriptions start after 14.
    qsizetype width = 0;
    for (const auto& [names, description] : options)
        width = std::max(width, names.size());
    QString text = localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Usage: %@ [options]"), {m_programName})
        + QStringLiteral("\n")
        + localizer.text(QT_TRANSLATE_NOOP(
            "Lumaro", "Jumps the pointer and moves windows between monitors by keyboard shortcut."))
        + QStringLiteral("\n")
        + localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "Launching Lumaro again while it runs opens its settings window."))
        + QStringLiteral("\n\n") + localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Options:"))
        + QStringLiteral("\n");
    for (const auto& [names, description] : options)
        text += QStringLiteral("  ") + names.leftJustified(width + 2) + description + QStringLiteral("\n");
    return text;
}

QString CommandLine::error(const Localizer& localizer) const
{
    QString fault;
    // Without a fault the text after the program's name stays empty, so this is of use only after
    // parse() has set Request::invalid.
    switch (m_fault) {
    case Fault::unknownOption:
        fault = localizer.text(QT_TRANSLATE_NOOP("Lumaro", "unknown option '%@'"), {m_faultyArgument});
        break;
    case Fault::unexpectedValue:
        fault = localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "the option '%@' takes no value"), {m_faultyArgument});
        break;
    case Fault::unexpectedArgument:
        fault = localizer.text(QT_TRANSLATE_NOOP("Lumaro", "unexpected argument '%@'"), {m_faultyArgument});
        break;
    case Fault::none: break;
    }
    // Two lines, untranslated for example "lumaro: unknown option '--foo'" and then "Try 'lumaro
    // --help' for more information."
    return m_programName + QStringLiteral(": ") + fault + QStringLiteral("\n")
        + localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "Try '%@ --help' for more information."), {m_programName})
        + QStringLiteral("\n");
}

}  // namespace lumaro
