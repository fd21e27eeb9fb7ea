/*
 * Runs a program with its standard output and error joined in one pipe, while a reader thread
 * timestamps its lines and its end. The constructor starts that thread last, once the pipe and the
 * exit descriptor exist. The reader hands m_lines and m_exitedAt to the waiting methods under
 * m_mutex, and they look for news every millisecond. m_status has no lock: the reader leaves it
 * alone and never reaps the child, so isRunning and stop must not be called from several threads
 * at once.
 */
#include "ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace lumaro {

namespace {

using namespace std::chrono_literals;

constexpr auto stopTimeout = 5s;

}  // namespace

ChildProcess::ChildProcess(
    const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment)
{
    int pipeEnds[2];
    int inputEnds[2];
    if (pipe(pipeEnds) != 0 || pipe(inputEnds) != 0)
        throw std::runtime_error("cannot make a pipe for " + arguments.front());
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // execvp reads up to a null pointer. The entries before it point into `arguments`, so no
    // string is copied.
    argv.push_back(nullptr);

    m_started = Clock::now();
    m_pid = fork();
    if (m_pid == 0) {
        dup2(inputEnds[0], STDIN_FILENO);
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        // The duplicates stay open. A leftover write end of the input pipe would keep the program
        // from ever seeing its input end.
        close(inputEnds[0]);
        close(inputEnds[1]);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers that the
        // fork copied from the harness.
        _exit(127);
    }
    // While the harness held this write end, the reader could never see the end of the output.
    close(pipeEnds[1]);
    close(inputEnds[0]);
    m_input = inputEnds[1];
    if (m_pid < 0) {
        close(pipeEnds[0]);
        close(m_input);
        throw std::runtime_error("cannot start " + arguments.front());
    }
    // Through syscall: this C library's <sys/pidfd.h> declares pidfd_open without C linkage for C++.
    m_exitDescriptor = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
    // The destructor does not run when a constructor throws, so the child is killed, reaped and
    // its pipes closed here.
    if (m_exitDescriptor < 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        close(pipeEnds[0]);
        close(m_input);
        throw std::runtime_error("cannot watch " + arguments.front() + " for its end");
    }
    m_reader = std::thread([this, descriptor = pipeEnds[0]] { readLines(descriptor); });
}

ChildProcess::~ChildProcess()
{
    // Stopping first makes the exit descriptor readable; the flag then frees a reader whose pipe
    // is still held open. The join must come before closing m_exitDescriptor, which the reader
    // polls.
    stop();
    m_isStopped = true;
    m_reader.join();
    if (m_input >= 0)
        close(m_input);
    close(m_exitDescriptor);
}

void ChildProcess::readLines(int descriptor)
{
    std::string pending;
    char buffer[4096];
    bool isOpen = true;
    bool hasEnded = false;
    // Both ends are awaited, since output can remain in the pipe after the exit and a program can
    // close its output early.
    while (isOpen || !hasEnded) {
        // poll ignores negative descriptors, so a finished source drops out while the indices stay
        // fixed.
        pollfd watched[] {
            {isOpen ? descriptor : -1, POLLIN, 0}, {hasEnded ? -1 : m_exitDescriptor, POLLIN, 0}};
        if (poll(watched, 2, 100) == 0) {
            // A program the child started may hold the pipe open after the child has ended.
            if (m_isStopped)
                break;
            continue;
        }
        const Clock::time_point at = Clock::now();
        if (watched[1].revents != 0) {
            hasEnded = true;
            const std::lock_guard lock(m_mutex);
            m_exitedAt = at;
        }
        if (watched[0].revents == 0)
            continue;
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count <= 0) {
            isOpen = false;
            continue;
        }
        pending.append(buffer, static_cast<std::size_t>(count));
        std::size_t end;
        // Lines completed by one read share its stamp. After "ab\ncd", "ab" is stored and "cd"
        // waits for its newline.
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::lock_guard lock(m_mutex);
            m_lines.push_back({at, pending.substr(0, end)});
            pending.erase(0, end + 1);
        }
    }
    close(descriptor);
}

bool ChildProcess::isRunning()
{
    if (m_status)
        return false;
    int status = 0;
    // A child can be reaped only once, so its status is kept for later calls.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid)
        m_status = status;
    return !m_status;
}

std::optional<ChildProcess::Line> ChildProcess::waitForLine(
    const std::string& text, Clock::time_point deadline, Clock::time_point after)
{
    while (Clock::now() < deadline) {
        {
            const std::lock_guard lock(m_mutex);
            for (const Line& line : m_lines) {
                // The comparison is strict, so passing a found line's `at` skips that line and
                // others from the same read.
                if (line.at > after && line.text.find(text) != std::string::npos)
                    return line;
            }
        }
        if (!isRunning())
            return std::nullopt;
        std::this_thread::sleep_for(1ms);
    }
    return std::nullopt;
}

std::optional<Clock::time_point> ChildProcess::waitForExit(Clock::time_point deadline)
{
    // The exit is checked before the deadline, so a past deadline still reports an end already
    // stamped.
    while (true) {
        {
            const std::lock_guard lock(m_mutex);
            if (m_exitedAt)
                return m_exitedAt;
        }
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(1ms);
    }
}

std::string ChildProcess::output()
{
    const std::lock_guard lock(m_mutex);
    std::string text;
    for (const auto& line : m_lines)
        text += line.text + '\n';
    return text;
}

void ChildProcess::send(const std::string& line)
{
    const std::string text = line + '\n';
    if (write(m_input, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("cannot write to a program's input");
}

int ChildProcess::stop()
{
    if (!isRunning())
        return *m_status;
    // The child has not been reaped yet, so its pid cannot have passed to another process.
    kill(m_pid, SIGTERM);
    const Clock::time_point deadline = Clock::now() + stopTimeout;
    while (isRunning() && Clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    if (isRunning()) {
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_status = status;
    }
    return *m_status;
}

}  // namespace lumaro
