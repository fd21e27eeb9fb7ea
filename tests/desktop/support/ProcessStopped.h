#pragma once

#include <sys/types.h>

#include <csignal>

namespace lumaro {

// A process stopped with SIGSTOP, as a hung one: continued again when this goes away, however the test ends,
// so a stopped desktop daemon never outlives the test that stopped it.
class ProcessStopped {
public:
    explicit ProcessStopped(pid_t process)
        : m_process(process)
        , m_stopped(process > 0 && ::kill(process, SIGSTOP) == 0)
    {
    }
    ~ProcessStopped()
    {
        if (m_stopped)
            ::kill(m_process, SIGCONT);
    }
    ProcessStopped(const ProcessStopped&) = delete;
    ProcessStopped& operator=(const ProcessStopped&) = delete;

    bool stopped() const { return m_stopped; }

private:
    pid_t m_process;
    bool m_stopped;
};

}  // namespace lumaro
