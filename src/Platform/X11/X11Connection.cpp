/*
 * Opens an X connection with a limit on the wait, then finds the root window and interns the EWMH
 * atoms over it. connect() returns a Made even when it failed, and setUp() takes it over, so a
 * missing or broken connection is reported there and not earlier. Both the connection and the EWMH
 * data have unique_ptr owners throughout setUp(), so each early return releases what was made so
 * far.
 */
#include "Platform/X11/X11Connection.h"

#include "Platform/LogCategories.h"
#include "Platform/X11/X11Screen.h"

#include <QLoggingCategory>

#include <poll.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace lumaro {

namespace {

// A server answers a new connection at once; one that has not after this long never will (a stopped
// server, or a socket that nobody serves), and waiting longer would only hold the start-up.
constexpr std::chrono::seconds connectionTimeout(5);

// xcb_connect waits for the server's first answer without a bound, so it runs on a thread of its own. When
// the time is up the thread is left behind, to disconnect by itself should the answer ever come.
xcb_connection_t* connectWithin(const char* display, int* screenNumber, std::chrono::seconds timeout)
{
    // Shared by the caller and the thread, and kept alive by whichever ends last. The mutex guards
    // all fields, and under it exactly one side ends up with the connection: the caller once
    // `connection` is set, or the thread once `abandoned` is.
    struct Attempt {
        std::mutex mutex;
        std::condition_variable finished;
        std::optional<xcb_connection_t*> connection;
        int screenNumber = 0;
        bool abandoned = false;
    };
    const auto attempt = std::make_shared<Attempt>();
    // The name is copied because the thread can outlive the caller's string. A null display stays
    // distinct from an empty one, so xcb_connect reads DISPLAY itself.
    std::thread([attempt, name = display ? std::optional<std::string>(display) : std::nullopt] {
        int screenNumber = 0;
        xcb_connection_t* connection = xcb_connect(name ? name->c_str() : nullptr, &screenNumber);
        const std::lock_guard lock(attempt->mutex);
        if (attempt->abandoned) {
            xcb_disconnect(connection);
            return;
        }
        // xcb_connect returns a connection object even when it fails, so a refused connection also
        // ends the wait at once. setUp() then finds its error.
        attempt->connection = connection;
        attempt->screenNumber = screenNumber;
        attempt->finished.notify_one();
    }).detach();
    std::unique_lock lock(attempt->mutex);
    if (!attempt->finished.wait_for(lock, timeout, [&] { return attempt->connection.has_value(); })) {
        // The lock is held again here, so the thread has either stored its connection already or
        // will see this flag and disconnect.
        attempt->abandoned = true;
        return nullptr;
    }
    *screenNumber = attempt->screenNumber;
    return *attempt->connection;
}

}  // namespace

// The wipe frees only what the struct points to; the struct itself comes from `new` in setUp().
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
    // timespec wants whole seconds and a remainder below one second: 1.25 s becomes 1 and
    // 250000000.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(remaining);
    const timespec timeout {time_t(seconds.count()),
        long(std::chrono::duration_cast<std::chrono::nanoseconds>(remaining - seconds).count())};
    // Events that xcb has already read into its queue do not wake this, so the caller has to drain
    // the queue first. A return of true says only that it waited: input, the time limit or a
    // signal may have ended it.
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
    // This name is only for the error text; the connection attempt below gets `display` itself.
    const char* name = display ? display : std::getenv("DISPLAY");
    made.m_displayName = QString::fromLocal8Bit(name ? name : "");
    made.m_connection.reset(connectWithin(display, &made.m_screenNumber, connectionTimeout));
    return made;
}

std::unique_ptr<X11Connection> X11Connection::setUp(Made made, QString* error)
{
    const auto fail = [&](const QString& reason) -> std::unique_ptr<X11Connection> {
        const QString text
            = QStringLiteral("Cannot use the X display \"%1\": %2").arg(made.m_displayName, reason);
        const QLoggingCategory log(logCategory::x11);
        qCWarning(log).noquote() << text;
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
        // The deleter still wipes this struct on return; with its pointers zeroed, the wipe frees
        // only nulls.
        std::memset(ewmh.get(), 0, sizeof(xcb_ewmh_connection_t));
        return fail(QStringLiteral("the EWMH atoms could not be interned"));
    }
    // `screen` points into setup data owned by the connection. Moving the unique_ptr does not
    // close the connection, so the root can still be read here.
    return std::unique_ptr<X11Connection>(
        new X11Connection(std::move(connection), std::move(ewmh), screenNumber, screen->root));
}

}  // namespace lumaro
