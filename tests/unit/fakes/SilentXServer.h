#pragma once

#include <QString>

#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace lumaro::testing {

// An X display that takes connections and never answers them, as a stopped server or a socket nobody serves
// does: a listening socket at the abstract address of the first free display from :4000, where xcb looks
// first, so no file is made and no display in use is touched. Closing it resets the connections it took,
// which lets a client that still waits on one go.
class SilentXServer {
public:
    SilentXServer()
    {
        for (int number = 4000; number < 4100 && m_descriptor < 0; ++number) {
            const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            const int length = std::snprintf(
                address.sun_path + 1, sizeof address.sun_path - 1, "/tmp/.X11-unix/X%d", number);
            const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
            if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), size) == 0
                && ::listen(descriptor, 8) == 0) {
                m_descriptor = descriptor;
                m_display = QStringLiteral(":%1").arg(number);
            } else {
                ::close(descriptor);
            }
        }
    }
    ~SilentXServer() { close(); }
    SilentXServer(const SilentXServer&) = delete;
    SilentXServer& operator=(const SilentXServer&) = delete;

    // ":N", or empty when no display was free.
    const QString& display() const { return m_display; }

    void close()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = -1;
    }

private:
    int m_descriptor = -1;
    QString m_display;
};

}  // namespace lumaro::testing
