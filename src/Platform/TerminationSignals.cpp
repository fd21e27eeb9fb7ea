/*
 * Delivers SIGTERM and SIGINT as a Qt signal through a signalfd that the event loop watches, so
 * the connected slots run as ordinary code and not inside a signal handler. Blocking and reading
 * share one mask, because a signal left unblocked would still act the ordinary way.
 */
#include "Platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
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

}  // namespace

void TerminationSignals::blockTerminationSignals()
{
    const sigset_t mask = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &mask, nullptr);
}

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    const sigset_t mask = terminationSignals();
    m_descriptor = signalfd(-1, &mask, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_descriptor < 0)
        return;
    m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
}

TerminationSignals::~TerminationSignals()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void TerminationSignals::readSignal()
{
    signalfd_siginfo info;
    // The descriptor is non-blocking, so the read fails and ends the loop once no signal is
    // pending.
    while (::read(m_descriptor, &info, sizeof info) == sizeof info)
        emit terminationRequested();
}

}  // namespace lumaro
