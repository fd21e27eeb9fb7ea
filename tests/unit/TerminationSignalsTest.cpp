#include "Platform/Process/TerminationSignals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

// Far beyond the deadline the tests give, so only a process that never ends runs into it.
constexpr auto giveUpAfter = 20s;

// A child process that sets up the watch, then runs `hang` forever; answers how the child ended, or
// none when it was still running long after the deadline (it is then killed).
class HangingChild {
public:
    explicit HangingChild(const std::function<void(TerminationSignals&)>& beforeHanging)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            TerminationSignals termination(100ms);
            beforeHanging(termination);
            const char byte = 'r';
            (void)!::write(ready[1], &byte, 1);
            // Stuck as a start-up on a settings FIFO or a worker on a hung bus would be: no event loop
            // quits here, so only the watch can end the process.
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        m_started = m_pid > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }

    ~HangingChild()
    {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    bool started() const { return m_started; }
    void send(int signalNumber) const { ::kill(m_pid, signalNumber); }

    std::optional<int> waitForExitStatus()
    {
        const auto end = std::chrono::steady_clock::now() + giveUpAfter;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_reaped = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

private:
    pid_t m_pid = -1;
    bool m_started = false;
    bool m_reaped = false;
};

}  // namespace

// The watch ends a process that did not finish exiting as a failure.
TEST(TerminationSignalsTest, TermIntAndHupEndAProcessThatHangsBeforeItsEventLoopRuns)
{
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signalNumber));
        HangingChild child([](TerminationSignals&) {});
        ASSERT_TRUE(child.started());
        child.send(signalNumber);
        EXPECT_EQ(child.waitForExitStatus(), EXIT_FAILURE);
    }
}

TEST(TerminationSignalsTest, AnExitWhoseCleanUpHangsEndsByTheDeadline)
{
    HangingChild child([](TerminationSignals& termination) { termination.beginExit(); });
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.waitForExitStatus(), EXIT_FAILURE);
}

namespace termination_signals_test {

// How a child that sets up the watch and then runs `body` ended: its exit status, or 128 + the signal.
int runChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        TerminationSignals termination(100ms);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace termination_signals_test

TEST(TerminationSignalsTest, AWriteToAPipeNobodyReadsFailsWithoutEndingTheProgram)
{
    using termination_signals_test::runChild;
    // A log line to a launcher that has ended.
    EXPECT_EQ(runChild([] {
        int ends[2];
        if (::pipe(ends) != 0)
            return 2;
        ::close(ends[0]);
        const char byte = 'x';
        return ::write(ends[1], &byte, 1) < 0 && errno == EPIPE ? 0 : 1;
    }),
        0);
}

TEST(TerminationSignalsTest, AProgramStartedFromLumaroEndsOnTheSignalsLumaroHandles)
{
    using termination_signals_test::runChild;
    // The usual signal mask and dispositions: each signal ends the program, as it would end one started
    // from a terminal.
    for (const int signalNumber : {SIGPIPE, SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signalNumber));
        EXPECT_EQ(runChild([signalNumber] {
            const std::string script = "kill -" + std::to_string(signalNumber) + " $$; exit 3";
            ::execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
            return 2;
        }),
            128 + signalNumber);
    }
}
