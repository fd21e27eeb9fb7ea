#include "Platform/X11/X11Connection.h"

#include "Platform/X11/X11Screen.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>

Q_LOGGING_CATEGORY(lcX11, "com.velderan.pintrel.X11")

namespace lumaro {

void X11Connection::WipeEwmh::operator()(xcb_ewmh_connection_t* ewmh) const
{
    xcb_ewmh_connection_wipe(ewmh);
    delete ewmh;
}

X11Connection::X11Connection(std::unique_ptr<xcb_connection_t, Disconnect> connection,
    std::unique_ptr<xcb_ewmh_connection_t, WipeEwmh> ewmh, int screenNumber, xcb_window_t root)
    : m_connection(std::move(connection))
    , m_ewmh(std::move(ewmh))
    , m_screenNumber(screenNumber)
    , m_root(root)
    , m_atoms(m_connection.get())
{
}

bool X11Connection::waitForInput(std::chrono::steady_clock::time_point until) const
{
    const auto remaining = until - std::chrono::steady_clock::now();
    if (remaining <= std::chrono::steady_clock::duration::zero() || hasError())
        return false;
    const auto seconds = std::chrono::floor<std::chrono::seconds>(remaining);
    const timespec timeout {time_t(seconds.count()),
        long(std::chrono::duration_cast<std::chrono::nanoseconds>(remaining - seconds).count())};
    pollfd descriptor {xcb_get_file_descriptor(connection()), POLLIN, 0};
    ::ppoll(&descriptor, 1, &timeout, nullptr);
    return true;
}

std::unique_ptr<X11Connection> X11Connection::open(const char* display, QString* error)
{
    return setUp(connect(display), error);
}

X11Connection::Made X11Connection::connect(const char* display)
{
    Made made;
    const char* name = display ? display : std::getenv("DISPLAY");
    made.m_displayName = QString::fromLocal8Bit(name ? name : "");
    made.m_connection.reset(xcb_connect(display, &made.m_screenNumber));
    return made;
}

std::unique_ptr<X11Connection> X11Connection::setUp(Made made, QString* error)
{
    const auto fail = [&](const QString& reason) -> std::unique_ptr<X11Connection> {
        const QString text
            = QStringLiteral("Cannot use the X display \"%1\": %2").arg(made.m_displayName, reason);
        qCWarning(lcX11).noquote() << text;
        if (error)
            *error = text;
        return nullptr;
    };

    std::unique_ptr<xcb_connection_t, Disconnect> connection = std::move(made.m_connection);
    if (!connection || xcb_connection_has_error(connection.get()))
        return fail(QStringLiteral("no X server answered"));

    const int screenNumber = made.m_screenNumber;
    const xcb_screen_t* screen = x11Screen(connection.get(), screenNumber);
    if (!screen)
        return fail(QStringLiteral("the server has no screen %1").arg(screenNumber));

    std::unique_ptr<xcb_ewmh_connection_t, WipeEwmh> ewmh(new xcb_ewmh_connection_t {});
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connection.get(), ewmh.get());
    if (!cookies || !xcb_ewmh_init_atoms_replies(ewmh.get(), cookies, nullptr)) {
        std::memset(ewmh.get(), 0, sizeof(xcb_ewmh_connection_t));
        return fail(QStringLiteral("the EWMH atoms could not be interned"));
    }
    return std::unique_ptr<X11Connection>(
        new X11Connection(std::move(connection), std::move(ewmh), screenNumber, screen->root));
}

}  // namespace lumaro
