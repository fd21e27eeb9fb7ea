#include "Platform/Process/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <thread>
#include <unistd.h>

namespace lumaro {

namespace {

sigset_t terminationSignals()
{
    sigset_t mask;
    sigemptyset(&mask);
    sigaddset(&mask, SIGTERM);
    sigaddset(&mask, SIGINT);
    return mask;
}

// Rather than ignoring the signal, which the programs Lumaro starts would inherit: a handler ends at exec.
void noteBrokenPipe(int) { }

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

}  // namespace

// Lives on a thread of its own, which outlasts the object and ends only with the process: it is the
// one thing that still runs when everything else hangs.
struct TerminationSignals::Watch {
    std::chrono::milliseconds exitDeadline;
    int signalDescriptor = -1;
    // Written here when a signal came, read on the event loop.
    int requests = -1;
    // Written on the event loop when the exit begins.
    int exitStarted = -1;

    ~Watch()
    {
        for (const int descriptor : {signalDescriptor, requests, exitStarted}) {
            if (descriptor >= 0)
                ::close(descriptor);
        }
    }

    void run() const
    {
        std::optional<std::chrono::steady_clock::time_point> deadline;
        for (;;) {
            std::array<pollfd, 2> watched {{{signalDescriptor, POLLIN, 0}, {exitStarted, POLLIN, 0}}};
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
                ::_exit(0);
            }
            if (watched[0].revents & POLLIN) {
                signalfd_siginfo info;
                while (::read(signalDescriptor, &info, sizeof info) == sizeof info)
                    signalEvent(requests);
            }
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
    struct sigaction brokenPipe { };
    brokenPipe.sa_handler = noteBrokenPipe;
    sigemptyset(&brokenPipe.sa_mask);
    sigaction(SIGPIPE, &brokenPipe, nullptr);
    const sigset_t mask = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &mask, nullptr);
    m_watch->exitDeadline = exitDeadline;
    m_watch->signalDescriptor = signalfd(-1, &mask, SFD_NONBLOCK | SFD_CLOEXEC);
    m_watch->requests = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_watch->exitStarted = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_watch->signalDescriptor < 0 || m_watch->requests < 0 || m_watch->exitStarted < 0) {
        // Without the watch the signals end the program the ordinary way.
        pthread_sigmask(SIG_UNBLOCK, &mask, nullptr);
        return;
    }
    std::thread([watch = m_watch] { watch->run(); }).detach();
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
