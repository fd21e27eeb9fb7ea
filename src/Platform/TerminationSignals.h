#pragma once

#include <QObject>

class QSocketNotifier;

namespace lumaro {

// Turns SIGTERM and SIGINT into a clean quit of the event loop, so the program releases its grabs
// and its session-bus name like on any other exit. Construct blockTerminationSignals() first,
// before any thread exists, so no thread takes the signals the ordinary way.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    static void blockTerminationSignals();

signals:
    void terminationRequested();

private:
    void readSignal();

    int m_descriptor = -1;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace lumaro
