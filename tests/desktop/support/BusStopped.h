#pragma once

#include <QtGlobal>

#include <sys/types.h>

namespace lumaro {

// One of the test desktop's bus processes stopped with SIGSTOP: it keeps its socket and takes connections,
// but answers nothing, as a hung bus does. Continued again when this goes away, whatever the test's fate.
// The accessibility bus stops only once every application's bridge has handled what it had sent them.
class BusStopped {
public:
    enum class Bus { session, accessibility };

    explicit BusStopped(Bus bus);
    ~BusStopped();
    BusStopped(const BusStopped&) = delete;
    BusStopped& operator=(const BusStopped&) = delete;

    bool stopped() const { return m_process > 0; }

private:
    pid_t m_process = -1;
};

// Whether the process has put its application on the accessibility bus's registry: Qt's own bridge has
// then set itself up.
bool isRegisteredOnAccessibilityBus(qint64 processIdentifier);

}  // namespace lumaro
