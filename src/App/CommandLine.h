#pragma once

#include <QString>
#include <QStringList>

namespace lumaro {

class Localizer;

// What the command line asks of the program, read before anything starts and without a display: to run
// (while Lumaro runs on the display, a launch only opens the running one's settings window), to print the
// usage or the version, or nothing at all because an option or an argument is unknown.
class CommandLine {
public:
    enum class Request { run, help, version, invalid };

    // The exit status of a refused command line, as usual for a usage error.
    static constexpr int usageErrorStatus = 2;

    // `arguments` as the process got them, the program's name first.
    static CommandLine parse(const QStringList& arguments);

    Request request() const { return m_request; }
    // The usage, for --help.
    QString usage(const Localizer& localizer) const;
    // What is wrong, and how to get the usage, for a refused command line.
    QString error(const Localizer& localizer) const;

private:
    enum class Fault { none, unknownOption, unexpectedValue, unexpectedArgument };

    Request m_request = Request::run;
    QString m_programName;
    Fault m_fault = Fault::none;
    // The argument at fault, as it was written.
    QString m_faultyArgument;
};

}  // namespace lumaro
