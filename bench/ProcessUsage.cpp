/*
 * Samples a process's memory, CPU time and context switches from its text files in /proc, and
 * subtracts one sample from a later one. CPU time and switches are added up thread by thread, so a
 * sample holds just the threads that were there when it was taken.
 */
#include "ProcessUsage.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lumaro {

namespace {

long statusField(const std::filesystem::path& status, const std::string& name)
{
    std::ifstream file(status);
    std::string line;
    while (std::getline(file, line)) {
        // The colon keeps a name from matching a longer one that starts alike. std::stol skips the
        // blanks after it and stops at a unit: "VmRSS:  1234 kB" gives 1234.
        if (line.starts_with(name + ":"))
            return std::stol(line.substr(name.size() + 1));
    }
    // Also reached when the file cannot be opened, as for a thread that has just ended.
    return 0;
}

}  // namespace

ProcessUsage ProcessUsage::of(pid_t pid)
{
    const std::filesystem::path process = "/proc/" + std::to_string(pid);
    ProcessUsage usage;
    usage.residentKiB = statusField(process / "status", "VmRSS");
    std::error_code error;
    // With the error code, a task directory that cannot be opened gives an empty loop instead of
    // an exception.
    for (const auto& task : std::filesystem::directory_iterator(process / "task", error)) {
        // The first field of schedstat is the time the thread spent running, in nanoseconds.
        long long runtime = 0;
        std::ifstream(task.path() / "schedstat") >> runtime;
        usage.cpuTime += std::chrono::nanoseconds(runtime);
        const long voluntary = statusField(task.path() / "status", "voluntary_ctxt_switches");
        const long involuntary = statusField(task.path() / "status", "nonvoluntary_ctxt_switches");
        usage.voluntarySwitches += voluntary;
        usage.involuntarySwitches += involuntary;
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        // The thread's id keeps threads of the same name apart.
        usage.switchesByThread[name + " (" + task.path().filename().string() + ")"]
            += voluntary + involuntary;
    }
    return usage;
}

ProcessUsage ProcessUsage::since(const ProcessUsage& earlier) const
{
    // Resident memory is a level and no running count, so the later value stands undiminished.
    ProcessUsage used {cpuTime - earlier.cpuTime, voluntarySwitches - earlier.voluntarySwitches,
        involuntarySwitches - earlier.involuntarySwitches, residentKiB, {}};
    for (const auto& [thread, switches] : switchesByThread) {
        const auto before = earlier.switchesByThread.find(thread);
        // A thread that began after the earlier sample counts from 0.
        const long delta = switches - (before == earlier.switchesByThread.end() ? 0 : before->second);
        if (delta != 0)
            used.switchesByThread[thread] = delta;
    }
    return used;
}

}  // namespace lumaro
