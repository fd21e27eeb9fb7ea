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

// A program started by the harness. A thread of its own reads the program's standard output and error and
// stamps each line as it comes, so a log line dates the moment the program wrote it and the pipe never
// fills; the same thread stamps the moment the program ends. Its standard input stays open until it is
// stopped: a program that quits at the end of its input keeps running.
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

    struct Line {
        Clock::time_point at;
        std::string text;
    };

    // The first line containing the text written after `after`, none when there was none by the deadline.
    std::optional<Line> waitForLine(
        const std::string& text, Clock::time_point deadline, Clock::time_point after = {});
    std::string output();
    // Writes one line to the program's standard input.
    void send(const std::string& line);
    // When the program ended, none when it still ran at the deadline.
    std::optional<Clock::time_point> waitForExit(Clock::time_point deadline);

    // SIGTERM, then SIGKILL if it does not end within a few seconds; the exit status as waitpid gives it.
    int stop();

private:
    void readLines(int descriptor);

    pid_t m_pid = -1;
    // Readable once the program has ended, whether or not it has been waited for yet.
    int m_exitDescriptor = -1;
    Clock::time_point m_started;
    std::atomic<bool> m_isStopped = false;
    int m_input = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::vector<Line> m_lines;
    std::optional<Clock::time_point> m_exitedAt;
    std::optional<int> m_status;
};

}  // namespace lumaro
