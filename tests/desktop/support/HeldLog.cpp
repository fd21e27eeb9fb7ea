#include "HeldLog.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumaro {

HeldLog::HeldLog()
{
    const QByteArray fifo = QFile::encodeName(path());
    if (!m_directory.isValid() || ::mkfifo(fifo.constData(), 0600) != 0)
        return;
    // The reader comes first, so neither end waits for the other to open.
    m_reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A writer of its own: the program's end stays blocking, as a log is.
    const int filler = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_reader < 0 || filler < 0) {
        if (filler >= 0)
            ::close(filler);
        return;
    }
    const std::array<char, 4096> bytes {};
    for (;;) {
        const ssize_t written = ::write(filler, bytes.data(), bytes.size());
        if (written > 0)
            m_filler += written;
        else if (written < 0 && errno != EINTR)
            break;
    }
    // A page at most is left: a partial page is filled byte by byte.
    while (::write(filler, bytes.data(), 1) == 1)
        ++m_filler;
    ::close(filler);
}

HeldLog::~HeldLog()
{
    if (m_reader >= 0)
        ::close(m_reader);
}

QString HeldLog::path() const
{
    return m_directory.filePath(QStringLiteral("log"));
}

void HeldLog::release()
{
    m_released = true;
}

QByteArray HeldLog::read()
{
    QByteArray text;
    if (!m_released || m_reader < 0)
        return text;
    std::array<char, 4096> buffer {};
    ssize_t count = 0;
    while ((count = ::read(m_reader, buffer.data(), buffer.size())) > 0) {
        const qsizetype skipped = std::min<qsizetype>(m_filler, count);
        m_filler -= skipped;
        text.append(buffer.data() + skipped, count - skipped);
    }
    return text;
}

void HeldLog::waitForOutput(std::chrono::milliseconds timeout) const
{
    pollfd descriptor {m_reader, POLLIN, 0};
    ::poll(&descriptor, 1, int(timeout.count()));
}

}  // namespace lumaro
