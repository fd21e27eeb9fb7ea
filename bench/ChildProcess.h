#pragma once

#include "LatencySummary.h"

#include <sys/types.h>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace lumaro {

// A program started by the harness. A thread of its own reads the program's standard error and stamps
// each line as it comes, so a log line dates the moment the program wrote it and the pipe never fills.
class ChildProcess {
public:
    // Environment entries given here replace or add to the harness's own.
    ChildProcess(
        const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    // The moment right before the fork.
    Clock::time_point started() const { return m_started; }
    bool isRunning();

    // When the first line containing the text was written, none when it was not by the deadline.
    std::optional<Clock::time_point> waitForLine(const std::string& text, Clock::time_point deadline);
    std::string output();

    // SIGTERM, then SIGKILL if it does not end within a few seconds; the exit status as waitpid gives it.
    int stop();

private:
    void readLines(int descriptor);

    pid_t m_pid = -1;
    Clock::time_point m_started;
    std::atomic<bool> m_isStopped = false;
    std::thread m_reader;
    std::mutex m_mutex;
    std::vector<std::pair<Clock::time_point, std::string>> m_lines;
    std::optional<int> m_status;
};

}  // namespace lumaro
