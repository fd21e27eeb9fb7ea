/*
 * Runs a program, finds the X window it shows and moves that window through xdotool. start() must
 * have returned true before moveTo() or window() is used, since it stores the window id they rely
 * on. The destructor ends a program that still runs.
 */
#include "InstalledApplication.h"

#include "DesktopTest.h"

#include <QLibraryInfo>
#include <QProcessEnvironment>

namespace lumaro {

QString InstalledApplication::qtTool(const QString& name)
{
    return QLibraryInfo::path(QLibraryInfo::BinariesPath) + QLatin1Char('/') + name;
}

InstalledApplication::InstalledApplication(QString program, QStringList arguments)
    : m_program(std::move(program))
    , m_arguments(std::move(arguments))
{
}

InstalledApplication::~InstalledApplication()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    waitForEndOrKill(m_process);
}

bool InstalledApplication::start()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(m_program, m_arguments);
    if (!m_process.waitForStarted(programStartTimeoutMilliseconds))
        return false;
    std::optional<xcb_window_t> window;
    // The search goes by process id, so a window shown by another process on the program's behalf
    // is not found and the wait times out.
    if (!waitUntil([&] { return (window = shownWindow()).has_value(); }))
        return false;
    m_window = *window;
    return true;
}

bool InstalledApplication::moveTo(int x, int y)
{
    return xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(m_window),
        QString::number(x), QString::number(y)});
}

std::optional<xcb_window_t> InstalledApplication::shownWindow() const
{
    const auto found = runTool(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
            QString::number(m_process.processId())});
    bool isNumber = false;
    // xdotool prints one id a line and the first is taken: "41943046\n41943050" gives 41943046.
    // Empty output is no number, so no window.
    const xcb_window_t window = found.value_or(QString()).section(QLatin1Char('\n'), 0, 0).toUInt(&isNumber);
    return isNumber ? std::optional(window) : std::nullopt;
}

}  // namespace lumaro
