#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lumaro {

class Localizer;

// What the command line asks of the program, read before anything starts and without a display: to run
// (while Lumaro runs on the display, a launch only opens the running one's settings window), to print the
// usage or the version, or nothing at all because an option or an argument is unknown. Qt's own options
// (-session, -display, -style, ...) are Qt's to read, as in any Qt program.
class CommandLine {
public:
    enum class Request { run, help, version, invalid };

    // The exit status of a refused command line, as usual for a usage error.
    static constexpr int usageErrorStatus = 2;

    // `arguments` as the process got them, the program's name first.
    static CommandLine parse(const QStringList& arguments);

    Request request() const { return m_request; }
    // The X display Qt's -display option names, for every connection of the program.
    const std::optional<QString>& display() const { return m_display; }
    // The usage, for --help.
    QString usage(const Localizer& localizer) const;
    // What is wrong, and how to get the usage, for a refused command line.
    QString error(const Localizer& localizer) const;

private:
    enum class Fault { none, unknownOption, unexpectedValue, unexpectedArgument };

    Request m_request = Request::run;
    QString m_programName;
    std::optional<QString> m_display;
    Fault m_fault = Fault::none;
    // The argument at fault, as it was written.
    QString m_faultyArgument;
};

}  // namespace lumaro
