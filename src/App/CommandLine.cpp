#include "App/CommandLine.h"

#include "Platform/Localizer.h"
#include "Views/SettingsWindow/Tour/LumaroQuickTourView.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace lumaro {

namespace {

const QString helpName = QStringLiteral("help");
const QString versionName = QStringLiteral("version");

// How an option the parser names was written: one letter after a single dash (possibly among others), a
// word after two.
QString writtenOption(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The first "--option=value" whose option takes no value.
QString optionWithValue(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        if (argument.startsWith(QLatin1String("--")) && argument.contains(u'='))
            return argument.section(u'=', 0, 0);
    }
    return {};
}

}  // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList {QStringLiteral("h"), helpName});
    const QCommandLineOption version(versionName);
    parser.addOptions({help, version, QCommandLineOption(LumaroQuickTourView::pauseArgument.mid(2))});

    CommandLine commandLine;
    commandLine.m_programName
        = arguments.isEmpty() ? QStringLiteral("lumaro") : QFileInfo(arguments.first()).fileName();
    if (!parser.parse(arguments)) {
        // Every other fault of a command line of flags is a value given to one of them.
        const QStringList unknown = parser.unknownOptionNames();
        commandLine.m_request = Request::invalid;
        commandLine.m_fault = unknown.isEmpty() ? Fault::unexpectedValue : Fault::unknownOption;
        commandLine.m_faultyArgument
            = unknown.isEmpty() ? optionWithValue(arguments) : writtenOption(unknown.first());
        return commandLine;
    }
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
    return m_programName + QStringLiteral(": ") + fault + QStringLiteral("\n")
        + localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "Try '%@ --help' for more information."), {m_programName})
        + QStringLiteral("\n");
}

}  // namespace lumaro
