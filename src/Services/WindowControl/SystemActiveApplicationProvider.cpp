/*
 * Finds the application to act on by going from the active X11 window to its owning process and
 * then to a readable name. A missing connection, window or owner, the excluded process and a
 * process that has ended all give none.
 */
#include "Services/WindowControl/SystemActiveApplicationProvider.h"

#include <cerrno>
#include <csignal>

namespace lumaro {

namespace {

const QString fallbackName = QStringLiteral("Active App");

bool isRunning(std::int32_t processIdentifier)
{
    // Signal 0 delivers nothing and just checks that the process exists; EPERM means it exists but
    // may not be signalled.
    return ::kill(processIdentifier, 0) == 0 || errno == EPERM;
}

}  // namespace

SystemActiveApplicationProvider::SystemActiveApplicationProvider(std::int32_t excludedProcessIdentifier,
    std::unique_ptr<X11Connection> x11, DesktopEntryCatalog desktopEntries)
    : m_excludedProcessIdentifier(excludedProcessIdentifier)
    , m_x11(std::move(x11))
    , m_desktopEntries(std::move(desktopEntries))
{
    // m_identities stays empty without a connection, so activeApplication tests m_x11 before using
    // it.
    if (m_x11)
        m_identities.emplace(*m_x11);
}

std::optional<ActiveApplication> SystemActiveApplicationProvider::activeApplication()
{
    if (!m_x11)
        return std::nullopt;
    const auto window = m_identities->activeWindow();
    if (!window)
        return std::nullopt;
    const auto processIdentifier = m_identities->owner(*window);
    if (!processIdentifier || *processIdentifier == m_excludedProcessIdentifier
        || !isRunning(*processIdentifier))
        return std::nullopt;
    m_desktopEntries.refresh();
    return ActiveApplication {
        *processIdentifier, applicationName(m_identities->identities({*window}).front(), m_desktopEntries)};
}

QString SystemActiveApplicationProvider::applicationName(
    const WindowIdentity& identity, const DesktopEntryCatalog& desktopEntries)
{
    const auto entry = desktopEntryFor(identity, desktopEntries);
    // The desktop entry's name goes first, and the window class serves when that name is missing
    // or comes out empty.
    for (const QString& name : {entry ? entry->name : QString(), identity.windowClass}) {
        QString plain = plainApplicationName(name);
        if (!plain.isEmpty())
            return plain;
    }
    return fallbackName;
}

}  // namespace lumaro
