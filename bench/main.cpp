/*
 * Runs the benchmark from the command line: option pairs become BenchOptions, a keyboard and an
 * observer are opened on the X server, and a Bench takes both over and returns what the report is
 * made from. The options are checked before either connection is opened, so a refused command line
 * presses no keys. The exit status is 2 for a refused command line or environment, and 1 when the
 * X server cannot be reached or the run throws.
 */
#include "Bench.h"
#include "BenchReport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace lumaro;

namespace {

int usage()
{
    std::fprintf(stderr,
        "usage: lumaro_bench [--output FILE] [--jumps N] [--overlays N] [--startups N] [--tiles N]\n"
        "                    [--finds N] [--finder-windows N,N,...] [--launches N] [--landings N]\n"
        "                    [--idle SECONDS]\n"
        "                    [--pause MILLISECONDS]\n"
        "                    [--observe events|queries] [--lumaro PROGRAM]\n"
        "Runs only on the project's test desktop: use bench/run.sh.\n");
    // Returned as the exit status, so that main can end with "return usage()".
    return 2;
}

// Positive numbers separated by commas; none when any is not one.
std::optional<std::vector<int>> numberList(const std::string& text)
{
    std::vector<int> numbers;
    std::istringstream items(text);
    // "5,,50" gives an empty item in the middle, which the check below refuses. A comma at the
    // very end starts no further item, so "5,50," reads as 5 and 50.
    for (std::string item; std::getline(items, item, ',');) {
        char* end = nullptr;
        const long number = std::strtol(item.c_str(), &end, 10);
        // strtol leaves end at the first character it did not read, so "12x" stops at the x and is
        // refused. The upper bound has to be tested on the long, before the cast to int could
        // change the value.
        if (item.empty() || *end != '\0' || number <= 0 || number > std::numeric_limits<int>::max())
            return std::nullopt;
        numbers.push_back(static_cast<int>(number));
    }
    // An empty text gives no items, so the checks in the loop do not see it.
    if (numbers.empty())
        return std::nullopt;
    return numbers;
}

}  // namespace

int main(int argc, char** argv)
{
    // The alternative's key bindings go to ~/.xbindkeysrc: only the test desktop's home is throwaway.
    const char* desktop = std::getenv("LUMARO_TEST_DESKTOP_DIR");
    const char* home = std::getenv("HOME");
    if (!desktop || !home)
        return usage();
    BenchOptions options;
    options.lumaroBinary = LUMARO_BINARY;
    options.testAppBinary = LUMARO_TEST_APP;
    options.qtStartBinary = LUMARO_BENCH_QT_START;
    options.home = home;
    const char* output = nullptr;
    // Each step takes an option and its value. The bound keeps the value inside argv, so a last
    // option without one is not read here and is left to the count of arguments after the loop.
    // "--observe events" passes every branch, the last condition included, and changes nothing; an
    // unknown option, or another value for "--observe", ends in usage().
    for (int index = 1; index + 1 < argc; index += 2) {
        const std::string option = argv[index];
        const char* value = argv[index + 1];
        if (option == "--output")
            output = value;
        else if (option == "--jumps")
            options.jumps = std::atoi(value);
        else if (option == "--overlays")
            options.overlayPresses = std::atoi(value);
        else if (option == "--tiles")
            options.tiles = std::atoi(value);
        else if (option == "--finds")
            options.finds = std::atoi(value);
        else if (option == "--finder-windows") {
            const auto counts = numberList(value);
            if (!counts)
                return usage();
            options.finderWindows = *counts;
        } else if (option == "--launches")
            options.launches = std::atoi(value);
        else if (option == "--landings")
            options.landings = std::atoi(value);
        else if (option == "--startups")
            options.startups = std::atoi(value);
        else if (option == "--idle")
            options.idle = std::chrono::seconds(std::atoi(value));
        else if (option == "--pause")
            options.pause = std::chrono::milliseconds(std::atoi(value));
        else if (option == "--lumaro")
            options.lumaroBinary = value;
        else if (option == "--observe" && std::strcmp(value, "queries") == 0)
            options.observation = DesktopObserver::PointerObservation::queries;
        else if (option != "--observe" || std::strcmp(value, "events") != 0)
            return usage();
    }
    // argc counts the program's name too, so complete pairs make it odd: "--jumps 50" gives 3,
    // "--jumps" alone gives 2. The number of jumps is compared here after the loop, so the default
    // is held to the same rule as a given value.
    if (argc % 2 == 0 || options.jumps <= options.warmUpJumps)
        return usage();

    auto keyboard = XTestKeyboard::open();
    auto observer = DesktopObserver::open(options.observation);
    if (!keyboard || !observer) {
        std::fprintf(stderr, "lumaro_bench: cannot connect to the X server\n");
        return 1;
    }
    try {
        Bench bench(options, std::move(keyboard), std::move(observer));
        // The report is complete before it is written anywhere, so a run that throws leaves an
        // existing output file as it was.
        const std::string report = benchReport(options, bench.run());
        std::cout << report;
        if (output)
            std::ofstream(output) << report;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumaro_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
