#pragma once

#include "ChildProcess.h"
#include "DesktopObserver.h"
#include "LatencySummary.h"
#include "ProcessUsage.h"
#include "XTestKeyboard.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumaro {

struct BenchOptions {
    std::string lumaroBinary;
    // The tests' application, whose window the window commands act on.
    std::string testAppBinary;
    // A program that only makes Qt's application object, for scale.
    std::string qtStartBinary;
    // Where the alternative's key bindings are written: the test desktop's throwaway home.
    std::filesystem::path home;
    DesktopObserver::PointerObservation observation = DesktopObserver::PointerObservation::motionEvents;
    int jumps = 500;
    // Jumps after which the resident memory is the base that must stay flat.
    int warmUpJumps = 10;
    int overlayPresses = 50;
    int startups = 10;
    // Tiles of the other process's window, alternating between the left and the right half.
    int tiles = 50;
    // App Finder chords for each side at each number of client windows, alternating between two
    // applications with one match each.
    int finds = 50;
    // The numbers of client windows the window manager lists during the App Finder chords: the two
    // applications, whatever the desktop shows besides (its tray), and small windows of the harness.
    std::vector<int> finderWindows {3, 30, 150};
    // Second launches while the program runs, each answered by the settings window.
    int launches = 20;
    // Jumps to a display whose landing point is the focused control, for each size of the window there.
    int landings = 30;
    // Between one jump's arrival and the next key press.
    std::chrono::milliseconds pause {100};
    std::chrono::seconds idle {30};
};

// Latencies of a series of key presses, and the presses that had no effect in time.
struct LatencySeries {
    std::vector<Microseconds> samples;
    int misses = 0;
};

// App Finder chords with that many client windows on the desktop.
struct FinderLoad {
    int windows = 0;
    LatencySeries toActive;
    // To the pointer inside the activated window, which follows the focus return.
    LatencySeries toPointerPlaced;
    LatencySeries alternativeToActive;
};

// Jumps that land on the focused field of a window with that many controls.
struct FocusLandings {
    int controls = 0;
    LatencySeries series;
};

// Presses that land the pointer on an installed application's control, or on its window's centre when the
// focus return found none in time.
struct ControlLandings {
    // Press to the pointer in the window; presses that put it nowhere in the window count as misses.
    LatencySeries series;
    int onWindowCentre = 0;
};

// An installed application's window alone on the second display, whose landing point is the focused control.
struct ApplicationLandings {
    // The application and its focused control, as the report names them.
    std::string application;
    bool isFocusEditable = false;
    ControlLandings jumps;
    // App Finder presses of the application's letter.
    ControlLandings finds;
};

struct BenchResults {
    LatencySeries lumaroJumps;
    LatencySeries alternativeJumps;
    LatencySeries bareJumps;
    LatencySeries findCursor;
    LatencySeries badges;
    LatencySeries startupToLogLine;
    LatencySeries startupToFirstJump;
    LatencySeries alternativeStartupToFirstJump;
    // For scale, each from right before its fork to its end: the program printing its version (loading it,
    // no display), and a program that only makes Qt's application object on the display.
    LatencySeries versionRun;
    LatencySeries qtStartRun;
    LatencySeries tileToFrame;
    LatencySeries alternativeTileToFrame;
    // To the published result, which follows the focus return.
    LatencySeries tileToResultLogged;
    // In the order of the numbers of windows given.
    std::vector<FinderLoad> finds;
    // A second launch, from the moment before its fork: to the running program's settings window mapped,
    // and to the second process's end.
    LatencySeries launchToSettings;
    LatencySeries launchToExit;
    // The same window with few and with many controls.
    std::vector<FocusLandings> focusLandings;
    std::vector<ApplicationLandings> applicationLandings;
    std::chrono::seconds idleSpan {};
    ProcessUsage idle;
    long residentAfterStartKiB = 0;
    // After the warm-up jumps and one panel of each kind.
    long residentAfterWarmUpKiB = 0;
    // Each once the panels of the step are gone.
    long residentAfterJumpsKiB = 0;
    long residentAfterOverlaysKiB = 0;
    // Resident memory during the jumps, by the number of jumps done.
    std::vector<std::pair<int, long>> residentByJump;
};

// Drives the real program and the usual alternative (xbindkeys running xdotool) through the same key
// presses on the test desktop, and watches the effects from outside both.
class Bench {
public:
    Bench(BenchOptions options, std::unique_ptr<XTestKeyboard> keyboard,
        std::unique_ptr<DesktopObserver> observer);

    BenchResults run();

private:
    struct Target {
        Chord chord;
        RootPoint point;
    };

    // A running tests' application and its window.
    struct TestApplication {
        std::unique_ptr<ChildProcess> process;
        xcb_window_t window = XCB_WINDOW_NONE;
    };
    // Starts the tests' application with accessibility on, as for a user (the focus return asks its
    // window's accessible tree), and waits until it shows its window.
    TestApplication startTestApp(
        std::vector<std::string> arguments, const std::map<std::string, std::string>& environment = {});

    // The program's settings directory in the throwaway home.
    std::filesystem::path settingsDirectory() const;
    // `storedSettings`: settings keys and the JSON text each holds before the start.
    std::unique_ptr<ChildProcess> launchLumaro(const std::map<std::string, std::string>& storedSettings = {});
    // Launches the program on the settings directory as it stands.
    std::unique_ptr<ChildProcess> relaunchLumaro();
    // Launches the program until it has registered its shortcuts.
    std::unique_ptr<ChildProcess> startLumaro(const std::map<std::string, std::string>& storedSettings = {});
    static bool isSecondInstance(ChildProcess& lumaro);
    // Starts of the program and of the alternative in turn, each timed to its first working shortcut.
    void measureStartups(BenchResults& results);
    // The alternative's bindings of the two jump chords, in the throwaway home.
    void writeJumpBindings() const;
    // Runs the program to its end: from right before its fork to its end.
    static Microseconds runToEnd(const std::vector<std::string>& arguments);
    void measureLumaro(BenchResults& results);
    void measureTiles(BenchResults& results);
    void measureAlternative(BenchResults& results);
    void measureAlternativeTiles(BenchResults& results);
    // Starts the tests' application and tiles its window to the halves of the first monitor in turn,
    // timing each press to the frame. `beforeTiles` gets the window's rectangles inside each tile's frame
    // once the window is framed. With the program given, also to its result line in `logged`.
    void measureTileSeries(LatencySeries& frames,
        const std::function<void(RootRect leftInside, RootRect rightInside)>& beforeTiles,
        ChildProcess* lumaro = nullptr, LatencySeries* logged = nullptr);
    void measureLaunches(BenchResults& results);
    void measureFocusLandings(BenchResults& results);
    // The stored display preferences of a program started with the defaults, the second display's landing
    // point turned to the focused control.
    std::string focusLandingPreferences();
    // Starts the tests' application on the second display with that many controls and jumps there from a
    // window on the first, timing each press to the pointer on the focused field.
    void measureFocusLandingSeries(xcb_window_t home, FocusLandings& landings);
    // An application installed on the machine, started as on a user's desktop.
    struct InstalledApplication {
        // As the report names it, with its focused control.
        std::string name;
        std::vector<std::string> arguments;
        std::string title;
        // The first letter of its name, for the App Finder.
        xcb_keysym_t letter = XCB_NO_SYMBOL;
        bool isFocusEditable = false;
    };
    // Starts the installed application and puts its window on the second display; then jumps there, and
    // presses the App Finder chord of its letter, from a window on the first, timing each press to the
    // pointer in the window.
    void measureApplicationLandings(
        xcb_window_t home, const InstalledApplication& application, ApplicationLandings& landings);
    // Strikes the chord from the window on the first display, `landings` times.
    void measureControlLandings(
        xcb_window_t home, const Chord& chord, RootRect frame, ControlLandings& landings);
    void measureBareJumps(BenchResults& results);
    // Starts two applications, one per monitor, that answer to A and to B, and for each number of client
    // windows fills the desktop up to it and times the program's and the alternative's chords in turn.
    void measureFinds(BenchResults& results);
    // Starts the program or the alternative on the chords, strikes them `presses` times and stops it again.
    void measureFindTurn(
        bool isLumaro, const std::vector<xcb_window_t>& windows, int presses, FinderLoad& load);
    // xbindkeys running `wmctrl -a` with each application's title on its chord.
    std::unique_ptr<ChildProcess> startFindBindings() const;
    // Strikes the first application's chord until it activates that application: what a side that has not
    // taken the chord yet lets through goes to the active window, the second application, which ignores it.
    // Then leaves the second application active with the pointer in it, as a series begins.
    void awaitFinder(const std::vector<xcb_window_t>& windows, ChildProcess& side, bool placesPointer);
    // Strikes the chords of the two letters in turn, the second application active before the first press,
    // timing each press to its application's window becoming active and, with `pointer` given, to the
    // pointer inside it.
    void measureFindSeries(
        const std::vector<xcb_window_t>& windows, int presses, LatencySeries& active, LatencySeries* pointer);

    // Strikes the chords of the targets in turn, each once the pointer is still, and times each arrival.
    void measureJumps(int count, LatencySeries& series, const std::function<void(int)>& afterJump = {});
    // Times a chord to the mapping of a panel with the title.
    void measurePanels(const Chord& chord, const std::string& title, int count, LatencySeries& series);
    // Strikes the second target's chord until the pointer goes there; when it first did.
    std::optional<Clock::time_point> probeUntilJump(
        Clock::time_point deadline, const std::function<bool()>& isRunning);

    BenchOptions m_options;
    std::unique_ptr<XTestKeyboard> m_keyboard;
    std::unique_ptr<DesktopObserver> m_observer;
    std::vector<Target> m_targets;
    Chord m_findCursor;
    Chord m_badges;
    Chord m_tileLeft;
    Chord m_tileRight;
    Chord m_findA;
    Chord m_findB;
};

}  // namespace lumaro
