#pragma once

#include <QObject>

#include <chrono>
#include <memory>

class QSocketNotifier;

namespace lumaro {

// Turns SIGTERM, SIGINT and SIGHUP (a closed terminal, the end of some sessions) into a clean quit of the
// event loop, so the program releases its grabs and its names and writes its settings like on any other
// exit, and makes sure the process ends within `exitDeadline` of the signal, or of the start of the exit,
// whatever hangs, with a failure status: a signal during start-up or a worker stuck on a hung bus never keeps
// the program alive. Make it first thing in main, once per process. A write to a pipe
// that nobody reads any more (the log of a launcher that has ended) fails instead of ending the program. The
// programs Lumaro starts begin with the usual signal mask and dispositions.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(std::chrono::milliseconds exitDeadline);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Starts telling terminationRequested on the event loop, which needs the application object; a
    // signal that came earlier is told as soon as the loop runs.
    void startNotifying();
    // The exit has begun: the process ends by the deadline even if its clean-up hangs.
    void beginExit();

signals:
    void terminationRequested();

private:
    struct Watch;

    void readNotifications();

    std::shared_ptr<Watch> m_watch;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace lumaro
