#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>

namespace lumaro {

// What a process has used so far, summed over all its threads, from /proc.
struct ProcessUsage {
    // Time on a CPU, user and system, from the scheduler's nanosecond account.
    std::chrono::nanoseconds cpuTime {};
    long voluntarySwitches = 0;
    long involuntarySwitches = 0;
    long residentKiB = 0;
    // Context switches of each thread by its name, to tell which one woke.
    std::map<std::string, long> switchesByThread;

    static ProcessUsage of(pid_t pid);
    // What was used between an earlier sample and this one.
    ProcessUsage since(const ProcessUsage& earlier) const;
};

}  // namespace lumaro
