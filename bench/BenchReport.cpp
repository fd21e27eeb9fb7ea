/*
 * Turns the options and measured results of a bench run into one Markdown text. benchReport first
 * writes prose on how the figures were taken, then a five-column table, then a few lines of
 * figures without an aim. The small helpers format values into strings, row joins five of them
 * into a table line, and met gives the verdict that compares a figure with its aim. finderRows
 * builds the App Finder part of the table from the same helpers. Nothing here measures the
 * programs or keeps state; only the machine, load and time details are read from the system while
 * the text is built.
 */
#include "BenchReport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace lumaro {

namespace {

using namespace std::chrono_literals;

// Growth of resident memory over the jumps that still counts as flat: allocator noise, not a leak.
constexpr long flatGrowthKiB = 512;
// Decimal megabytes expressed in KiB: 40,000,000 / 1024 gives 39,062 by integer division. A
// process right at the aim therefore shows as about 38.1 MiB in the report, not as 40.
constexpr long memoryAimKiB = 40'000'000 / 1024;

// The arguments pass through C varargs, so each must be a plain type matching its format
// specifier; a std::string has to go in as c_str(). Text beyond 511 characters is cut off, which
// is why the long prose of the report is streamed instead.
template <typename... Arguments> std::string printed(const char* format, Arguments... arguments)
{
    char text[512];
    std::snprintf(text, sizeof text, format, arguments...);
    return text;
}

// Takes microseconds and prints thousandths of a millisecond, so 1234.5 becomes about 1.234 ms.
// The %f conversion relies on Microseconds having a floating-point count.
std::string milliseconds(Microseconds value)
{
    return printed("%.3f ms", value.count() / 1000);
}

std::string mebibytes(long kibibytes)
{
    return printed("%.1f MiB", static_cast<double>(kibibytes) / 1024);
}

// The failing verdict is bold in Markdown, so that it stands out in a long table.
std::string met(bool isMet)
{
    return isMet ? "yes" : "**no**";
}

// The percentiles cover only the presses that had an effect in time. Misses are added as a share
// of all presses: 48 samples and 2 misses end in "(2 of 50 missed)". A series without misses gets
// no suffix.
std::string spread(const LatencySeries& series)
{
    const LatencySummary summary = LatencySummary::of(series.samples);
    std::string text = milliseconds(summary.median) + " / " + milliseconds(summary.p90) + " / "
        + milliseconds(summary.p99);
    if (series.misses > 0)
        text += printed(
            " (%d of %zu missed)", series.misses, summary.count + static_cast<std::size_t>(series.misses));
    return text;
}

// Returns what follows the first colon of the first matching line, leading blanks included. When
// the file cannot be opened or no line matches, the result is empty. A matching line without a
// colon comes back whole, because npos + 1 wraps to 0.
std::string firstLineStartingWith(const std::string& path, const std::string& prefix)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.starts_with(prefix))
            return line.substr(line.find(':') + 1);
    }
    return {};
}

std::string machine()
{
    std::string model = firstLineStartingWith("/proc/cpuinfo", "model name");
    // If the model is empty or all blanks, find_first_not_of gives npos and the erase clears the
    // whole string, so no special case is needed.
    model.erase(0, model.find_first_not_of(' '));
    // atol skips the blanks before the number and stops at the unit after it. An empty string
    // gives 0, so an unreadable file shows as 0.0 GiB.
    const long memoryKiB = std::atol(firstLineStartingWith("/proc/meminfo", "MemTotal").c_str());
    return printed("%ld CPUs (%s), %.1f GiB RAM", sysconf(_SC_NPROCESSORS_ONLN), model.c_str(),
        static_cast<double>(memoryKiB) / (1024 * 1024));
}

// One row of the table.
std::string row(const std::string& measure, const std::string& lumaro, const std::string& alternative,
    const std::string& aim, const std::string& met)
{
    // Cells go in unescaped, so a pipe or line break inside one would break the table. The five
    // cells must stay in the order of the header that benchReport writes.
    return "| " + measure + " | " + lumaro + " | " + alternative + " | " + aim + " | " + met + " |\n";
}

// The three values start at zero and stay so if the file cannot be read, so the report is still
// written.
std::string loadAverage()
{
    double minute = 0;
    double fiveMinutes = 0;
    double quarterHour = 0;
    std::ifstream("/proc/loadavg") >> minute >> fiveMinutes >> quarterHour;
    return printed("%.2f, %.2f, %.2f", minute, fiveMinutes, quarterHour);
}

std::string today()
{
    const std::time_t now = std::time(nullptr);
    char text[32];
    // gmtime keeps the time in step with the literal UTC in the format. The result has 20
    // characters for a four-digit year, well within the buffer.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    return text;
}

// As "3, 30 and 150".
std::string windowCounts(const std::vector<int>& counts)
{
    std::string text;
    for (std::size_t index = 0; index < counts.size(); ++index) {
        // The separator goes before each number but the first: for 3, 30, 150 the second gets a
        // comma and the third, where index + 1 equals the size, gets "and". A single number stands
        // alone.
        if (index > 0)
            text += index + 1 == counts.size() ? " and " : ", ";
        text += std::to_string(counts[index]);
    }
    return text;
}

Microseconds median(const LatencySeries& series)
{
    return LatencySummary::of(series.samples).median;
}

// Writes two rows for each number of windows, then one on how latency grows with the number of
// windows and one comparing the medians with the alternative's. The loads may come in any order,
// since the extremes are searched for.
std::string finderRows(const std::vector<FinderLoad>& loads)
{
    std::string rows;
    for (const FinderLoad& load : loads) {
        rows += row(printed("App Finder chord to the application's window active with %d client windows, "
                            "median / p90 / p99",
                        load.windows),
            spread(load.toActive), spread(load.alternativeToActive) + " (xbindkeys + wmctrl -a)", "", "");
        rows += row(printed("App Finder chord to the window active and the pointer in it (after the focus "
                            "return) with %d client windows",
                        load.windows),
            spread(load.toPointerPlaced), "—", "", "");
    }
    // The extremes below are dereferenced, which needs at least one load. This also keeps the
    // final verdict from being "yes" with nothing measured.
    if (loads.empty())
        return rows;
    const auto [fewest, most] = std::ranges::minmax_element(loads, {}, &FinderLoad::windows);
    // Gives 0 instead of dividing by a zero median. As 0 would pass an upper limit, the verdict
    // below also asks for samples on both sides.
    const auto ratio = [](const LatencySeries& many, const LatencySeries& few) {
        return median(few).count() > 0 ? median(many) / median(few) : 0;
    };
    const double lumaroRatio = ratio(most->toActive, fewest->toActive);
    // With one load, or the same number throughout, there is nothing to compare and the row is
    // left out. Otherwise medians of 1.0 ms at 3 windows and 1.4 ms at 150 give 1.40, which meets
    // the aim of 1.5.
    if (most->windows != fewest->windows) {
        rows += row(
            printed("App Finder chord to the window active, %d windows vs %d windows: ratio of medians",
                most->windows, fewest->windows),
            printed("%.2f", lumaroRatio),
            printed("%.2f", ratio(most->alternativeToActive, fewest->alternativeToActive)), "<= 1.5",
            met(!most->toActive.samples.empty() && !fewest->toActive.samples.empty() && lumaroRatio <= 1.5));
    }
    std::string lumaroMedians;
    std::string alternativeMedians;
    bool isAhead = true;
    for (const FinderLoad& load : loads) {
        // Taken before either string grows, because both use it: empty for the first load, "; "
        // afterwards.
        const std::string separator = lumaroMedians.empty() ? "" : "; ";
        lumaroMedians += separator + printed("%d: ", load.windows) + milliseconds(median(load.toActive));
        alternativeMedians
            += separator + printed("%d: ", load.windows) + milliseconds(median(load.alternativeToActive));
        // One load that falls short settles the verdict for all. The program must have no misses
        // and a strictly lower median, so a tie fails; the alternative's misses show in its own
        // cells but do not count here.
        isAhead = isAhead && load.toActive.misses == 0 && !load.toActive.samples.empty()
            && !load.alternativeToActive.samples.empty()
            && median(load.toActive) < median(load.alternativeToActive);
    }
    rows += row("App Finder chord to the window active, ahead of `wmctrl -a` at every number of client "
                "windows: medians",
        lumaroMedians, alternativeMedians,
        "every press activates; median below the alternative's at every number", met(isAhead));
    return rows;
}

}  // namespace

std::string benchReport(const BenchOptions& options, const BenchResults& results)
{
    const LatencySummary lumaro = LatencySummary::of(results.lumaroJumps.samples);
    const LatencySummary alternative = LatencySummary::of(results.alternativeJumps.samples);
    const LatencySummary startupLog = LatencySummary::of(results.startupToLogLine.samples);
    const LatencySummary startupJump = LatencySummary::of(results.startupToFirstJump.samples);
    const LatencySummary alternativeStartupJump
        = LatencySummary::of(results.alternativeStartupToFirstJump.samples);
    const LatencySummary launch = LatencySummary::of(results.launchToSettings.samples);
    // Says how many times slower the alternative is: 12 ms against 2 ms gives 6. A zero median
    // gives 0, which fails the aim of at least 5.
    const double ratio = lumaro.median.count() > 0 ? alternative.median / lumaro.median : 0;
    const auto idleCpu = std::chrono::duration_cast<Microseconds>(results.idle.cpuTime);
    const long idleSwitches = results.idle.voluntarySwitches + results.idle.involuntarySwitches;
    // Measured from the warm-up, not from the start, so memory taken once by the first jumps and
    // panels does not count as growth. A negative value, memory given back, passes as flat.
    const long growthKiB = results.residentAfterJumpsKiB - results.residentAfterWarmUpKiB;

    std::ostringstream out;
    // Only the values taken from the options and the system vary in this prose. Details such as
    // the 10 ms strike interval, the control counts and the 2-pixel tolerance are fixed text, so
    // changing how the harness measures means changing the wording here too.
    out << "Taken " << today() << " on " << machine() << ", on the test desktop (Xorg dummy driver, two "
        << "monitors, openbox, an XEmbed tray).\n"
        << "Pointer arrival seen through "
        << (options.observation == DesktopObserver::PointerObservation::motionEvents
                   ? "motion events on the root window"
                   : "pointer queries in a tight loop")
        << "; " << options.jumps << " jumps each, alternating between the monitors' centres, "
        << options.pause.count() << " ms apart.\n"
        << "Tiles: " << options.tiles
        << " presses of Control+Shift+Left and +Right in turn (the settings file "
        << "moves the tiling chord off openbox's Control+Alt+arrows) on the window of another process, with "
        << "accessibility on; the alternative binds the same chords to `wmctrl -r :ACTIVE: -e`. The frame is "
        << "seen through ConfigureNotify of the frame window and the window, and confirmed by asking the "
        << "server.\n"
        << "App Finder: " << options.finds
        << " presses of Control+Alt+Super+A and +B in turn for each side at each number of client windows ("
        << windowCounts(options.finderWindows)
        << ", as listed by the window manager), each letter matching one application of another process "
        << "on its own monitor, with accessibility on; the other client windows are the tray's and small "
        << "ordinary windows of the harness in a band of the first monitor. The alternative binds the same "
        << "chords to `wmctrl -a` with the window's title, which only activates. At each number the program "
        << "and the alternative take turns (the program, the alternative twice, the program, half the "
        << "presses each time). Active window and pointer are seen by asking the server in a loop.\n"
        << "Start-ups: " << options.startups
        << " starts of the program and as many of xbindkeys (the jump chords bound to xdotool) in turn, a "
        << "second apart, each timed from right before its fork to the first jump seen from outside, the "
        << "harness striking Control+Super+2 every 10 ms from the fork on.\n"
        << "Second launches: " << options.launches
        << " starts of the program while it runs, each timed from right before its fork; the running "
        << "program opens its settings window, seen mapped (its window manager frame) on the root window, "
        << "which is closed through `_NET_CLOSE_WINDOW` and seen unmapped before the next start.\n"
        << "Focus landings: " << options.landings
        << " presses of Control+Super+2 for each window, to the second display, whose landing point is the "
        << "focused control; its only window is the tests' application with its first control, a line edit, "
        << "focused, and 10 or 3,000 controls in all. Before each press the harness activates a window on "
           "the "
        << "first display and puts the pointer there, so each jump activates the window again. The pointer "
        << "on the field is seen by asking the server in a loop. Then the same for installed applications, "
        << "each alone on the second display with its window at 2000,100: Qt Linguist 6 and Qt Assistant 6 "
        << "(started with `-activate contents`), whose focus is a tree, and Mousepad (GTK 3), whose focus is "
        << "its text view: jumps, then as many App Finder presses of the application's letter (L, A, M; the "
        << "window on the first display is named Home), each press let go at once and timed to the pointer "
        << "in the window, and counted as landing on the window's centre when it is within 2 pixels of the "
        << "frame's centre.\n"
        << "Other work on the machine shows in the load average at the end (1, 5, 15 min): " << loadAverage()
        << ".\n\n";
    const std::string idle = "Idle " + std::to_string(results.idleSpan.count()) + " s after start-up: ";
    // The largest of the three readings has to be below the aim, so a peak after the overlays
    // fails the memory row even when the jumps themselves stayed flat.
    const bool isSmall = std::max({results.residentAfterStartKiB, results.residentAfterJumpsKiB,
                             results.residentAfterOverlaysKiB})
        < memoryAimKiB;
    // The rows must follow this header without a blank line, since a blank line ends a Markdown
    // table. The text after the table therefore starts with a line break.
    out << "| Measure | Lumaro | xbindkeys + xdotool | Aim | Met |\n|---|---|---|---|---|\n";
    out << row("Shortcut to pointer, median / p90 / p99", spread(results.lumaroJumps),
        spread(results.alternativeJumps), "median < 2 ms", met(lumaro.median < 2ms));
    out << row("Ratio of medians (xbindkeys + xdotool / Lumaro)", "1", printed("%.1f", ratio), ">= 5",
        met(ratio >= 5));
    out << row(
        "Find Cursor chord to ring panel mapped, median / p90 / p99", spread(results.findCursor), "", "", "");
    out << row("Show Overlay chord to badge mapped, median / p90 / p99", spread(results.badges), "", "", "");
    // The verdict uses the unrounded time, so a tiny non-zero value can print as 0.000 ms and
    // still fail.
    out << row(idle + "CPU time", milliseconds(idleCpu), "", "0", met(results.idle.cpuTime == 0ns));
    out << row(idle + "context switches, voluntary + involuntary",
        printed("%ld + %ld", results.idle.voluntarySwitches, results.idle.involuntarySwitches), "", "0",
        met(idleSwitches == 0));
    out << row("Resident memory after start-up and idle", mebibytes(results.residentAfterStartKiB), "",
        "< 40 MB", met(results.residentAfterStartKiB < memoryAimKiB));
    // Overlay presses are doubled because two kinds of panel are shown: 50 presses of each make
    // 100. Growth is judged across the jumps only, while the size limit also covers the overlays.
    out << row(printed("Resident memory with no panel shown, after %d jumps -> after %d jumps -> after %d "
                       "more overlays",
                   options.warmUpJumps, options.jumps, 2 * options.overlayPresses),
        mebibytes(results.residentAfterWarmUpKiB) + " -> " + mebibytes(results.residentAfterJumpsKiB) + " -> "
            + mebibytes(results.residentAfterOverlaysKiB),
        "", "flat across the jumps, < 40 MB", met(growthKiB < flatGrowthKiB && isSmall));
    // Judged by the maximum, so one slow start among otherwise quick ones fails the row.
    out << row(printed("Start-up: exec to \"Registered N global shortcuts\" logged, median / max of %zu",
                   startupLog.count),
        milliseconds(startupLog.median) + " / " + milliseconds(startupLog.max), "", "< 300 ms",
        met(startupLog.max < 300ms));
    out << row(
        printed("Start-up: exec to first jump seen from outside, median / max of %zu", startupJump.count),
        milliseconds(startupJump.median) + " / " + milliseconds(startupJump.max),
        milliseconds(alternativeStartupJump.median) + " / " + milliseconds(alternativeStartupJump.max),
        "median at or below the alternative's", met(startupJump.median <= alternativeStartupJump.median));
    // Both pairs must have the same type to form one list. Deduction turns the literals into const
    // char pointers despite their different lengths, and pointing to the series avoids copying the
    // samples.
    for (const auto& [measure, series] :
        {std::pair {
             "For scale: `lumaro --version` from its fork to its end (loading the program, no display)",
             &results.versionRun},
            std::pair {
                "For scale: a Qt Widgets program that only makes its application object on the display, "
                "from its fork to its end",
                &results.qtStartRun}}) {
        const LatencySummary summary = LatencySummary::of(series->samples);
        out << row(printed("%s, median / max of %zu", measure, summary.count),
            milliseconds(summary.median) + " / " + milliseconds(summary.max), "", "", "");
    }
    const LatencySummary tile = LatencySummary::of(results.tileToFrame.samples);
    const LatencySummary alternativeTile = LatencySummary::of(results.alternativeTileToFrame.samples);
    // A single missed tile of the program fails the row, whatever the median. An equal median
    // passes, unlike in the App Finder comparison.
    out << row("Window commands: tile command to verified frame, median / p90 / p99",
        spread(results.tileToFrame), spread(results.alternativeTileToFrame) + " (xbindkeys + wmctrl)",
        "median at or below the alternative's",
        met(results.tileToFrame.misses == 0 && tile.median <= alternativeTile.median));
    out << row("Window commands: tile command to \"Window control result:\" logged (after the focus return)",
        spread(results.tileToResultLogged), "—", "", "");
    out << finderRows(results.finds);
    // With no landings this is the end iterator, but it is dereferenced only inside the loop,
    // which then does not run.
    const auto fewest = std::ranges::min_element(results.focusLandings, {}, &FocusLandings::controls);
    for (const FocusLandings& landings : results.focusLandings) {
        const LatencySummary summary = LatencySummary::of(landings.series.samples);
        // Identity is checked by address, which works only while the loop variable is a reference
        // into the same vector. Of several entries with the fewest controls, the first is the
        // base.
        const bool isBase = &landings == &*fewest;
        const Microseconds baseMedian = LatencySummary::of(fewest->series.samples).median;
        // The base has only the fixed limit to meet. Others are also held to its median: with a
        // base of 20 ms, a larger window may take 24 ms, so 30 ms fails although it is under 100
        // ms.
        const bool isMet = landings.series.misses == 0 && !landings.series.samples.empty()
            && summary.median <= 100ms && (isBase || summary.median <= 1.2 * baseMedian);
        out << row(printed("Jump to the focused field of a window with %d controls, median / p90 / p99",
                       landings.controls),
            spread(landings.series), "",
            isBase ? "every press lands; median <= 100 ms"
                   : printed("every press lands; median <= 100 ms and <= 1.2 x the %d-control median",
                       fewest->controls),
            met(isMet));
    }
    for (const ApplicationLandings& landings : results.applicationLandings) {
        // Applications whose focused control is not editable get the longer limit.
        const auto aim = landings.isFocusEditable ? 250ms : 600ms;
        for (const auto& [press, series] : {std::pair {"Jump", &landings.jumps},
                 std::pair {"App Finder press of its letter", &landings.finds}}) {
            const LatencySummary summary = LatencySummary::of(series->series.samples);
            // A press that ended on the window's centre has a sample and no miss, so it is checked
            // separately; a good median alone cannot hide it.
            const bool isMet = series->series.misses == 0 && series->onWindowCentre == 0
                && !series->series.samples.empty() && summary.median <= aim;
            std::string measured = spread(series->series);
            if (series->onWindowCentre > 0)
                measured += printed(" (%d on the window's centre)", series->onWindowCentre);
            // The application's name is a std::string and needs c_str() here. The cast of the
            // limit makes its type match %lld whatever integer type the duration counts in.
            out << row(
                printed("%s to the focused control of %s, median / p90 / p99 of the presses that landed "
                        "on a control",
                    press, landings.application.c_str()),
                measured, "",
                printed("every press lands on a control; median <= %lld ms",
                    static_cast<long long>(std::chrono::milliseconds(aim).count())),
                met(isMet));
        }
    }
    // The aim is on the median, so single slow launches pass, but one that never showed the window
    // does not.
    out << row("Second launch to the running program's settings window mapped, median / p90 / p99",
        spread(results.launchToSettings), "", "median < 50 ms",
        met(launch.median < 50ms && results.launchToSettings.misses == 0));
    out << row("Second launch to the second process's end, median / p90 / p99", spread(results.launchToExit),
        "", "", "");
    out << "\nFor scale, a bare xcb client that grabs the same chords and only warps the pointer (what the X "
           "server and the harness cost by themselves): "
        << spread(results.bareJumps) << ".\n";
    out << "\nResident memory during the jumps, with the last ring shown:";
    for (const auto& [jump, kibibytes] : results.residentByJump)
        out << ' ' << jump << ": " << mebibytes(kibibytes) << ';';
    out << '\n';
    // The section is left out when no thread is listed, so an idle program leaves no empty
    // heading.
    if (!results.idle.switchesByThread.empty()) {
        out << "\nThreads that woke while idle (context switches):";
        for (const auto& [thread, switches] : results.idle.switchesByThread)
            out << ' ' << thread << " " << switches << ';';
        out << '\n';
    }
    return out.str();
}

}  // namespace lumaro
