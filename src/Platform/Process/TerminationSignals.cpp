#include "Platform/Process/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace lumaro {

namespace {

constexpr std::array handledSignals {SIGTERM, SIGINT, SIGHUP};

// The watch a signal handler tells. A handler has no object to reach it through, so the process keeps this
// one descriptor; a process makes one watch.
std::atomic<int> signalledDescriptor {-1};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

void signalEvent(int descriptor)
{
    const std::uint64_t one = 1;
    while (::write(descriptor, &one, sizeof one) < 0 && errno == EINTR) { }
}

bool drainEvent(int descriptor)
{
    std::uint64_t count = 0;
    return ::read(descriptor, &count, sizeof count) == sizeof count && count > 0;
}

void noteTermination(int)
{
    const int savedError = errno;
    signalEvent(signalledDescriptor.load());
    errno = savedError;
}

// Rather than ignoring the signal, which the programs Lumaro starts would inherit: a handler ends at exec.
void noteBrokenPipe(int) { }

void handle(int signalNumber, void (*handler)(int))
{
    struct sigaction action { };
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

}  // namespace

// Lives on a thread of its own, which outlasts the object and ends only with the process: it is the
// one thing that still runs when everything else hangs.
struct TerminationSignals::Watch {
    std::chrono::milliseconds exitDeadline;
    // Written by the signal handler, on whichever thread the signal came.
    int signalled = -1;
    // Written here when a signal came, read on the event loop.
    int requests = -1;
    // Written on the event loop when the exit begins.
    int exitStarted = -1;

    ~Watch()
    {
        for (const int descriptor : {signalled, requests, exitStarted}) {
            if (descriptor >= 0)
                ::close(descriptor);
        }
    }

    void run() const
    {
        std::optional<std::chrono::steady_clock::time_point> deadline;
        for (;;) {
            std::array<pollfd, 2> watched {{{signalled, POLLIN, 0}, {exitStarted, POLLIN, 0}}};
            int timeout = -1;
            if (deadline) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                    *deadline - std::chrono::steady_clock::now());
                timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
            }
            const int ready = ::poll(watched.data(), watched.size(), timeout);
            if (ready < 0 && errno != EINTR)
                return;
            if (ready == 0 && deadline) {
                std::fputs("Lumaro did not finish exiting in time and ends now.\n", stderr);
                ::_exit(EXIT_FAILURE);
            }
            if ((watched[0].revents & POLLIN) && drainEvent(signalled))
                signalEvent(requests);
            if (watched[1].revents & POLLIN)
                drainEvent(exitStarted);
            if ((watched[0].revents | watched[1].revents) & POLLIN && !deadline)
                deadline = std::chrono::steady_clock::now() + exitDeadline;
        }
    }
};

TerminationSignals::TerminationSignals(std::chrono::milliseconds exitDeadline)
    : m_watch(std::make_shared<Watch>())
{
    handle(SIGPIPE, noteBrokenPipe);
    m_watch->exitDeadline = exitDeadline;
    m_watch->signalled = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_watch->requests = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_watch->exitStarted = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Without the watch the signals end the program the ordinary way.
    if (m_watch->signalled < 0 || m_watch->requests < 0 || m_watch->exitStarted < 0)
        return;
    std::thread([watch = m_watch] { watch->run(); }).detach();
    // Handlers rather than signals blocked for a signalfd: a blocked signal stays blocked across fork and
    // exec, so the programs Lumaro starts would ignore SIGTERM, while a handler ends at exec.
    signalledDescriptor = m_watch->signalled;
    for (const int signalNumber : handledSignals)
        handle(signalNumber, noteTermination);
}

TerminationSignals::~TerminationSignals() = default;

void TerminationSignals::startNotifying()
{
    if (m_notifier || m_watch->requests < 0)
        return;
    m_notifier = new QSocketNotifier(m_watch->requests, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readNotifications);
}

void TerminationSignals::beginExit()
{
    if (m_watch->exitStarted >= 0)
        signalEvent(m_watch->exitStarted);
}

void TerminationSignals::readNotifications()
{
    if (drainEvent(m_watch->requests))
        emit terminationRequested();
}

}  // namespace lumaro
