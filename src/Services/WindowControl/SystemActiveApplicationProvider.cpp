#include "Services/WindowControl/SystemActiveApplicationProvider.h"

#include "Platform/EwmhWindowList.h"

#include <QFileInfo>

#include <xcb/res.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <limits>

namespace lumaro {

namespace {

template <typename Reply> std::unique_ptr<Reply, decltype(&std::free)> adopt(Reply* reply)
{
    return {reply, &std::free};
}

// Longest application name shown, in UTF-16 code units; longer names are cut.
constexpr qsizetype maximumNameLength = 80;
// Longest property read from another client, in 32-bit units.
constexpr uint32_t maximumPropertyLength = 256;

const QString fallbackName = QStringLiteral("Active App");

bool isRunning(std::int32_t processIdentifier)
{
    return ::kill(processIdentifier, 0) == 0 || errno == EPERM;
}

// One line without control characters, never longer than the bound.
QString plainName(const QString& name)
{
    QString line;
    for (const QChar character : name)
        line.append(character.category() == QChar::Other_Control || character == QChar::LineSeparator
                    || character == QChar::ParagraphSeparator
                ? QChar(QLatin1Char(' '))
                : character);
    line = line.simplified();
    if (line.size() > maximumNameLength) {
        qsizetype cut = maximumNameLength;
        if (line[cut - 1].isHighSurrogate())
            --cut;
        line.truncate(cut);
    }
    return line;
}

// A desktop-file id from a hint that may name it with or without its suffix, or by its path.
QString desktopFileId(const QString& hint)
{
    const QString name = QFileInfo(hint).fileName();
    return name.endsWith(QStringLiteral(".desktop")) ? name : name + QStringLiteral(".desktop");
}

}  // namespace

SystemActiveApplicationProvider::SystemActiveApplicationProvider(std::int32_t excludedProcessIdentifier,
    std::unique_ptr<X11Connection> x11, DesktopEntryCatalog desktopEntries)
    : m_excludedProcessIdentifier(excludedProcessIdentifier)
    , m_x11(std::move(x11))
    , m_desktopEntries(std::move(desktopEntries))
{
    if (!m_x11)
        return;
    m_gtkApplicationIdAtom = m_x11->atom("_GTK_APPLICATION_ID");
    m_kdeDesktopFileAtom = m_x11->atom("_KDE_NET_WM_DESKTOP_FILE");
}

std::optional<ActiveApplication> SystemActiveApplicationProvider::activeApplication()
{
    if (!m_x11)
        return std::nullopt;
    xcb_ewmh_connection_t* ewmh = m_x11->ewmh();
    xcb_window_t window = XCB_WINDOW_NONE;
    if (!xcb_ewmh_get_active_window_reply(
            ewmh, xcb_ewmh_get_active_window(ewmh, m_x11->screenNumber()), &window, nullptr)
        || window == XCB_WINDOW_NONE)
        return std::nullopt;
    const auto processIdentifier = owner(window);
    if (!processIdentifier || *processIdentifier == m_excludedProcessIdentifier
        || !isRunning(*processIdentifier))
        return std::nullopt;
    return ActiveApplication {*processIdentifier, applicationName(identity(window), m_desktopEntries)};
}

QString SystemActiveApplicationProvider::applicationName(
    const WindowIdentity& identity, const DesktopEntryCatalog& desktopEntries)
{
    std::optional<DesktopEntry> entry;
    for (const QString& hint : {identity.gtkApplicationId, identity.kdeDesktopFile}) {
        if (!entry && !hint.isEmpty())
            entry = desktopEntries.entry(desktopFileId(hint));
    }
    if (!entry)
        entry = desktopEntries.entryForWindowClass(identity.windowClass, identity.instance);
    for (const QString& name : {entry ? entry->name : QString(), identity.windowClass}) {
        QString plain = plainName(name);
        if (!plain.isEmpty())
            return plain;
    }
    return fallbackName;
}

std::optional<std::int32_t> SystemActiveApplicationProvider::owner(xcb_window_t window) const
{
    xcb_connection_t* connection = m_x11->connection();
    const xcb_query_extension_reply_t* resources = xcb_get_extension_data(connection, &xcb_res_id);
    if (resources && resources->present) {
        const xcb_res_client_id_spec_t clientQuery {window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        const auto reply = adopt(xcb_res_query_client_ids_reply(
            connection, xcb_res_query_client_ids(connection, 1, &clientQuery), nullptr));
        if (reply) {
            if (const auto found
                = EwmhWindowList::processIdentifiers(*reply, {window}, m_x11->clientBaseMask())[0])
                return found;
        }
    }
    uint32_t pid = 0;
    if (xcb_ewmh_get_wm_pid_reply(m_x11->ewmh(), xcb_ewmh_get_wm_pid(m_x11->ewmh(), window), &pid, nullptr)
        && pid > 0 && pid <= uint32_t(std::numeric_limits<std::int32_t>::max()))
        return std::int32_t(pid);
    return std::nullopt;
}

SystemActiveApplicationProvider::WindowIdentity SystemActiveApplicationProvider::identity(
    xcb_window_t window) const
{
    // WM_CLASS holds the instance and the class, each ended by a zero byte.
    const QStringList classes = text(window, XCB_ATOM_WM_CLASS).split(QChar(0));
    return {classes.value(0), classes.value(1), text(window, m_gtkApplicationIdAtom),
        text(window, m_kdeDesktopFileAtom)};
}

QString SystemActiveApplicationProvider::text(xcb_window_t window, xcb_atom_t property) const
{
    if (property == XCB_ATOM_NONE)
        return {};
    xcb_connection_t* connection = m_x11->connection();
    const auto reply = adopt(xcb_get_property_reply(connection,
        xcb_get_property(
            connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, maximumPropertyLength),
        nullptr));
    if (!reply || reply->format != 8)
        return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    // STRING is Latin-1; UTF8_STRING and everything else is taken as UTF-8.
    return reply->type == XCB_ATOM_STRING ? QString::fromLatin1(bytes, length)
                                          : QString::fromUtf8(bytes, length);
}

}  // namespace lumaro
