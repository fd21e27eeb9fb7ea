/*
 * Opens an X connection in steps: connect, find the default screen's root window, then intern the
 * EWMH atoms. open() builds the object only after all steps succeed; until then local owners hold
 * the parts, so an early return releases them. Failures go through one lambda that logs the reason
 * and hands it to the caller.
 */
#include "Platform/X11Connection.h"

#include <cstdlib>
#include <cstring>

Q_LOGGING_CATEGORY(lcX11, "com.velderan.pintrel.X11")

namespace lumaro {

// The wipe releases what the structure points to but not the structure itself, which open()
// allocates with new.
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
{
}

std::unique_ptr<X11Connection> X11Connection::open(const char* display, QString* error)
{
    // Gives back null so that each failing step can return its result directly; the error text is
    // optional.
    const auto fail = [&](const QString& reason) -> std::unique_ptr<X11Connection> {
        // A null display makes xcb use DISPLAY, so the message names that one.
        const char* name = display ? display : std::getenv("DISPLAY");
        const QString text = QStringLiteral("Cannot use the X display \"%1\": %2")
                                 .arg(QString::fromLocal8Bit(name ? name : ""), reason);
        qCWarning(lcX11).noquote() << text;
        if (error)
            *error = text;
        return nullptr;
    };

    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(display, &screenNumber));
    // xcb_connect() returns an object even when it fails, so the error state must be tested, not
    // the pointer.
    if (xcb_connection_has_error(connection.get()))
        return fail(QStringLiteral("no X server answered"));

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int index = 0; index < screenNumber && screens.rem; ++index)
        xcb_screen_next(&screens);
    // Nothing remains when the screen number lies past the server's last screen; data must not be
    // read then.
    if (!screens.rem)
        return fail(QStringLiteral("the server has no screen %1").arg(screenNumber));
    const xcb_window_t root = screens.data->root;

    // The braces zero the structure, so the deleter finds null pointers if nothing has been filled
    // in yet.
    std::unique_ptr<xcb_ewmh_connection_t, WipeEwmh> ewmh(new xcb_ewmh_connection_t {});
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connection.get(), ewmh.get());
    // The second call waits for the replies and frees the cookies, so they must not be freed here.
    if (!cookies || !xcb_ewmh_init_atoms_replies(ewmh.get(), cookies, nullptr)) {
        // After a failed setup its pointers cannot be relied on. Zeroing them leaves the deleter's
        // wipe nothing to free a second time.
        std::memset(ewmh.get(), 0, sizeof(xcb_ewmh_connection_t));
        return fail(QStringLiteral("the EWMH atoms could not be interned"));
    }
    return std::unique_ptr<X11Connection>(
        new X11Connection(std::move(connection), std::move(ewmh), screenNumber, root));
}

// Waits for one round trip per call, with no cache. The 0 lets the server create an atom it does
// not know yet, so XCB_ATOM_NONE comes back only when the request failed.
xcb_atom_t X11Connection::atom(const char* name) const
{
    const auto cookie = xcb_intern_atom(connection(), 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection(), cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

}  // namespace lumaro
