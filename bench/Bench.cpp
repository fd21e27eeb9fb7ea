#include "Bench.h"

#include "BareJumper.h"
#include "FillerWindows.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <tuple>

namespace lumaro {

namespace {

using namespace std::chrono_literals;

constexpr auto reactionTimeout = 2s;
constexpr auto startTimeout = 15s;
constexpr auto probeInterval = 10ms;
// Panels disappear 1.5 s after they appear, then fade.
constexpr auto overlaysGone = 3s;
constexpr auto startupTail = 1s;
constexpr auto restartPause = 1s;
constexpr int residentSampleInterval = 100;
const std::string registeredLine = "Registered ";
const std::string alreadyRunning = "already running";
const std::string findCursorTitle = "Lumaro Find Cursor";
const std::string badgeTitle = "Lumaro Screen 1 Overlay";
const std::string settingsTitle = "Lumaro Settings";
// A second launch starts a whole Qt program before it hands over, and the settings window is built anew.
constexpr auto launchTimeout = 5s;
const std::string settingsFile = "com.velderan.lumaro.json";
// Only window control logs its results; the shortcuts and panels log nothing more with it.
const std::string windowControlLogging = "com.velderan.pintrel.WindowControl.debug=true";
const std::string windowControlResult = "Window control result:";
const std::string readyLine = "ready ";
// openbox owns the default tiling chord, Control+Alt+arrows.
const std::string tilingChord = R"({"tilingModifiers":["control","shift"]})";
// The halves of the first monitor (1920x1080 at 0,0), whose visible frame is all of it: no panel runs.
const RootRect leftTile {0, 0, 960, 1080};
const RootRect rightTile {960, 0, 960, 1080};
const std::string testAppTitle = "Lumaro Bench Tiles";
const std::string testAppGeometry = "400x300+200+150";

// The focus landings: a window on the first display to come from, and one on the second display whose first
// control, a line edit, has the focus, with few and with many controls after it.
const std::string homeTitle = "Lumaro Bench Home";
const std::string homeGeometry = "400x300+200+150";
const std::string landingTitle = "Lumaro Bench Landing";
const std::string landingGeometry = "600x700+2200+150";
constexpr int landingControls[] = {10, 3000};
const std::string focusAnswer = "focus ";
const std::string focusedLineEdit = "focus line-edit ";
// Where an installed application's window is put on the second display: its top-left corner inside the frame.
constexpr RootPoint applicationPlace {2000, 100};
// A pointer this close to the centre of the window's frame went to the centre, not to a control.
constexpr int centreTolerance = 2;
const QString focusedControlJumpPoint = QStringLiteral("activeWindowFocus");

// The App Finder's two applications: one per monitor, answering to A and to B, named through a desktop
// entry that names their window class.
struct FindTarget {
    std::string name;
    std::string instance;
    std::string title;
    std::string geometry;
};
const FindTarget findTargets[] = {
    {"Atlas", "lumaro-bench-atlas", "Lumaro Bench Atlas", "500x400+300+200"},
    {"Beacon", "lumaro-bench-beacon", "Lumaro Bench Beacon", "500x400+2200+250"},
};
// The window the focus landings start from, named for the App Finder so that it answers to none of the
// installed applications' letters.
const FindTarget homeTarget {"Home", "lumaro-bench-home", homeTitle, homeGeometry};
// The App Finder's chords without their letter: Control, Alt and Super.
constexpr std::uint16_t appFinderModifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
// Where the filler windows go: the first monitor below Atlas's frame, clear of the monitor's centre
// (960,540) and of the tray at its top right.
const RootRect fillerBand {0, 680, 1920, 400};

std::filesystem::path desktopEntry(const std::filesystem::path& home, const FindTarget& target)
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const std::filesystem::path data = dataHome && *dataHome ? dataHome : home / ".local" / "share";
    return data / "applications" / ("org.example.Bench" + target.name + ".desktop");
}

Microseconds between(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration_cast<Microseconds>(end - start);
}

std::string base64(const std::string& bytes)
{
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t index = 0; index < 3; ++index)
            group = group << 8 | (index < count ? static_cast<unsigned char>(bytes[at + index]) : 0u);
        for (std::size_t index = 0; index < 4; ++index)
            text += index <= count ? digits[(group >> (18 - 6 * index)) & 0x3f] : '=';
    }
    return text;
}

// The program's settings file: each structured setting is JSON text kept as {"data": base64}.
std::string settingsFileText(const std::map<std::string, std::string>& storedSettings)
{
    std::string text = "{";
    for (const auto& [key, json] : storedSettings)
        text += (text.size() > 1 ? "," : "") + ("\"" + key + "\":{\"data\":\"" + base64(json) + "\"}");
    return text + "}";
}

void progress(const char* format, auto... arguments)
{
    std::fprintf(stderr, format, arguments...);
    std::fputc('\n', stderr);
}

}  // namespace

Bench::Bench(
    BenchOptions options, std::unique_ptr<XTestKeyboard> keyboard, std::unique_ptr<DesktopObserver> observer)
    : m_options(std::move(options))
    , m_keyboard(std::move(keyboard))
    , m_observer(std::move(observer))
{
    const std::vector<xcb_keysym_t> controlSuper {XK_Control_L, XK_Super_L};
    m_targets = {{m_keyboard->chord(controlSuper, XK_1), {960, 540}},
        {m_keyboard->chord(controlSuper, XK_2), {2560, 512}}};
    m_findCursor = m_keyboard->chord(controlSuper, XK_Return);
    m_badges = m_keyboard->chord(controlSuper, XK_space);
    const std::vector<xcb_keysym_t> controlShift {XK_Control_L, XK_Shift_L};
    m_tileLeft = m_keyboard->chord(controlShift, XK_Left);
    m_tileRight = m_keyboard->chord(controlShift, XK_Right);
    const std::vector<xcb_keysym_t> appFinder {XK_Control_L, XK_Alt_L, XK_Super_L};
    m_findA = m_keyboard->chord(appFinder, XK_a);
    m_findB = m_keyboard->chord(appFinder, XK_b);
}

BenchResults Bench::run()
{
    BenchResults results;
    measureStartups(results);
    measureLumaro(results);
    measureTiles(results);
    measureAlternative(results);
    measureAlternativeTiles(results);
    measureFinds(results);
    measureFocusLandings(results);
    measureLaunches(results);
    measureBareJumps(results);
    return results;
}

Bench::TestApplication Bench::startTestApp(
    std::vector<std::string> arguments, const std::map<std::string, std::string>& environment)
{
    arguments.insert(arguments.begin(), m_options.testAppBinary);
    std::map<std::string, std::string> entries {
        {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}, {"QT_QPA_PLATFORM", "xcb"}};
    entries.insert(environment.begin(), environment.end());
    auto process = std::make_unique<ChildProcess>(arguments, entries);
    const auto ready = process->waitForLine(readyLine, Clock::now() + startTimeout);
    if (!ready)
        throw std::runtime_error("the test application did not show its window:\n" + process->output());
    const auto window = static_cast<xcb_window_t>(std::stoul(ready->text.substr(readyLine.size())));
    return {std::move(process), window};
}

std::filesystem::path Bench::settingsDirectory() const
{
    return m_options.home / "lumaro-bench-settings";
}

std::unique_ptr<ChildProcess> Bench::launchLumaro(const std::map<std::string, std::string>& storedSettings)
{
    // A settings directory of its own in the throwaway home, so every start begins from the defaults.
    const auto settings = settingsDirectory();
    std::filesystem::remove_all(settings);
    std::filesystem::create_directories(settings);
    if (!storedSettings.empty())
        std::ofstream(settings / settingsFile) << settingsFileText(storedSettings);
    return relaunchLumaro();
}

std::unique_ptr<ChildProcess> Bench::relaunchLumaro()
{
    const auto settings = settingsDirectory();
    return std::make_unique<ChildProcess>(std::vector<std::string> {m_options.lumaroBinary},
        std::map<std::string, std::string> {
            {"XDG_CONFIG_HOME", settings.string()}, {"QT_LOGGING_RULES", windowControlLogging}});
}

bool Bench::isSecondInstance(ChildProcess& lumaro)
{
    // The previous run's session-bus name is freed by the bus on its own time; until then a new start
    // sees itself as a second instance and leaves.
    if (lumaro.isRunning() || lumaro.output().find(alreadyRunning) == std::string::npos)
        return false;
    std::this_thread::sleep_for(20ms);
    return true;
}

std::unique_ptr<ChildProcess> Bench::startLumaro(const std::map<std::string, std::string>& storedSettings)
{
    const Clock::time_point deadline = Clock::now() + startTimeout;
    while (Clock::now() < deadline) {
        std::unique_ptr<ChildProcess> lumaro = launchLumaro(storedSettings);
        if (lumaro->waitForLine(registeredLine, deadline))
            return lumaro;
        if (!isSecondInstance(*lumaro))
            throw std::runtime_error("lumaro did not start:\n" + lumaro->output());
    }
    throw std::runtime_error("lumaro did not start in time");
}

void Bench::measureStartups(BenchResults& results)
{
    writeJumpBindings();
    // The start of every day, as the alternative's, which reads the bindings it was given: on the
    // settings an earlier start wrote (the first one ever also writes what it found, each write
    // waiting for the disk).
    startLumaro()->stop();
    std::this_thread::sleep_for(restartPause);
    for (int run = 0; run < m_options.startups;) {
        m_observer->warpPointer(m_targets[0].point);
        std::unique_ptr<ChildProcess> lumaro = relaunchLumaro();
        // Probing from the fork on dates the moment the shortcuts began to work, seen from outside.
        const auto jumped
            = probeUntilJump(lumaro->started() + startTimeout, [&] { return lumaro->isRunning(); });
        if (!jumped && isSecondInstance(*lumaro))
            continue;
        const auto logged = lumaro->waitForLine(registeredLine, Clock::now() + reactionTimeout);
        if (!jumped || !logged)
            throw std::runtime_error("no jump after start:\n" + lumaro->output());
        results.startupToLogLine.samples.push_back(between(lumaro->started(), logged->at));
        results.startupToFirstJump.samples.push_back(between(lumaro->started(), *jumped));
        lumaro->stop();
        // A start right after a stop competes with the session still tidying up after the old run.
        std::this_thread::sleep_for(restartPause);

        // The alternative's start in turn with the program's, timed the same way.
        m_observer->warpPointer(m_targets[0].point);
        ChildProcess xbindkeys({"xbindkeys", "--nodaemon"}, {{"HOME", m_options.home.string()}});
        const auto alternativeJumped
            = probeUntilJump(xbindkeys.started() + startTimeout, [&] { return xbindkeys.isRunning(); });
        if (!alternativeJumped)
            throw std::runtime_error("no jump after xbindkeys started:\n" + xbindkeys.output());
        results.alternativeStartupToFirstJump.samples.push_back(
            between(xbindkeys.started(), *alternativeJumped));
        xbindkeys.stop();
        std::this_thread::sleep_for(restartPause);
        results.versionRun.samples.push_back(runToEnd({m_options.lumaroBinary, "--version"}));
        results.qtStartRun.samples.push_back(runToEnd({m_options.qtStartBinary}));
        std::this_thread::sleep_for(restartPause);
        ++run;
        progress("start-up %d: log line %.1f ms, first jump %.1f ms; xbindkeys first jump %.1f ms", run,
            results.startupToLogLine.samples.back().count() / 1000,
            results.startupToFirstJump.samples.back().count() / 1000,
            results.alternativeStartupToFirstJump.samples.back().count() / 1000);
    }
}

void Bench::measureLumaro(BenchResults& results)
{
    std::unique_ptr<ChildProcess> lumaro = startLumaro();
    progress("Lumaro started; idle for %lld s", static_cast<long long>(m_options.idle.count()));
    // After its shortcuts the program still registers with the accessibility bus: start-up, not idling.
    std::this_thread::sleep_for(startupTail);
    const ProcessUsage started = ProcessUsage::of(lumaro->pid());
    std::this_thread::sleep_for(m_options.idle);
    const ProcessUsage idle = ProcessUsage::of(lumaro->pid());
    results.idleSpan = m_options.idle;
    results.idle = idle.since(started);
    results.residentAfterStartKiB = idle.residentKiB;

    progress("%d jumps with Lumaro", m_options.jumps);
    measureJumps(m_options.jumps, results.lumaroJumps, [&](int jump) {
        if (jump % residentSampleInterval == 0)
            results.residentByJump.emplace_back(jump, ProcessUsage::of(lumaro->pid()).residentKiB);
        if (jump != m_options.warmUpJumps)
            return;
        // Every kind of panel once, so what the first one loads (fonts, caches) counts as the base.
        LatencySeries warmUp;
        measurePanels(m_findCursor, findCursorTitle, 1, warmUp);
        measurePanels(m_badges, badgeTitle, 1, warmUp);
        std::this_thread::sleep_for(overlaysGone);
        results.residentAfterWarmUpKiB = ProcessUsage::of(lumaro->pid()).residentKiB;
    });
    std::this_thread::sleep_for(overlaysGone);
    results.residentAfterJumpsKiB = ProcessUsage::of(lumaro->pid()).residentKiB;
    progress("%d Find Cursor and badge presses", m_options.overlayPresses);
    measurePanels(m_findCursor, findCursorTitle, m_options.overlayPresses, results.findCursor);
    measurePanels(m_badges, badgeTitle, m_options.overlayPresses, results.badges);
    std::this_thread::sleep_for(overlaysGone);
    results.residentAfterOverlaysKiB = ProcessUsage::of(lumaro->pid()).residentKiB;
    lumaro->stop();
}

void Bench::measureTiles(BenchResults& results)
{
    std::unique_ptr<ChildProcess> lumaro = startLumaro({{"windowControlSettings", tilingChord}});
    progress("%d tiles with Lumaro", m_options.tiles);
    measureTileSeries(results.tileToFrame, {}, lumaro.get(), &results.tileToResultLogged);
    lumaro->stop();
}

void Bench::measureAlternativeTiles(BenchResults& results)
{
    std::unique_ptr<ChildProcess> xbindkeys;
    // wmctrl sizes the window inside the frame and, by its gravity, places the frame's corner.
    const auto bindTiles = [&](RootRect leftInside, RootRect rightInside) {
        std::ofstream bindings(m_options.home / ".xbindkeysrc");
        for (const auto& [tile, inside, key] :
            {std::tuple {leftTile, leftInside, "Left"}, std::tuple {rightTile, rightInside, "Right"}})
            bindings << "\"wmctrl -r :ACTIVE: -e 0," << tile.x << ',' << tile.y << ',' << inside.width << ','
                     << inside.height << "\"\n    control+shift + " << key << "\n";
        bindings.close();
        xbindkeys = std::make_unique<ChildProcess>(std::vector<std::string> {"xbindkeys", "--nodaemon"},
            std::map<std::string, std::string> {{"HOME", m_options.home.string()}});
    };
    progress("%d tiles with xbindkeys and wmctrl", m_options.tiles);
    measureTileSeries(results.alternativeTileToFrame, bindTiles);
    xbindkeys->stop();
}

void Bench::measureTileSeries(LatencySeries& frames,
    const std::function<void(RootRect leftInside, RootRect rightInside)>& beforeTiles, ChildProcess* lumaro,
    LatencySeries* logged)
{
    const TestApplication app = startTestApp({"--title", testAppTitle, "--geometry", testAppGeometry});
    const xcb_window_t window = app.window;
    const Clock::time_point activeBy = Clock::now() + startTimeout;
    while (m_observer->activeWindow() != window && Clock::now() < activeBy)
        std::this_thread::sleep_for(10ms);
    if (m_observer->activeWindow() != window || !m_observer->watchWindow(window))
        throw std::runtime_error("the test application's window is not the active framed window");
    if (beforeTiles)
        beforeTiles(m_observer->insideFrame(leftTile), m_observer->insideFrame(rightTile));
    // The new window registers with the accessibility bus; the program's start-up ends the same way.
    std::this_thread::sleep_for(startupTail);

    for (int tile = 1; tile <= m_options.tiles; ++tile) {
        const bool isLeft = tile % 2 == 1;
        const Chord& chord = isLeft ? m_tileLeft : m_tileRight;
        const Clock::time_point pressed = m_keyboard->strike(chord);
        const auto framed
            = m_observer->waitForOuterFrame(isLeft ? leftTile : rightTile, pressed + reactionTimeout);
        m_keyboard->release(chord);
        if (framed)
            frames.samples.push_back(between(pressed, *framed));
        else
            ++frames.misses;
        if (lumaro) {
            // The next command would cancel this one's focus return: wait for its result.
            const auto line = lumaro->waitForLine(windowControlResult, pressed + reactionTimeout, pressed);
            if (line)
                logged->samples.push_back(between(pressed, line->at));
            else
                ++logged->misses;
        }
        std::this_thread::sleep_for(m_options.pause);
    }
    app.process->stop();
}

void Bench::measureFinds(BenchResults& results)
{
    std::vector<std::unique_ptr<ChildProcess>> apps;
    std::vector<xcb_window_t> windows;
    for (const FindTarget& target : findTargets) {
        const std::filesystem::path entry = desktopEntry(m_options.home, target);
        std::filesystem::create_directories(entry.parent_path());
        std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=" << target.name
                             << "\nExec=true\nStartupWMClass=" << target.instance << "\n";
        TestApplication app = startTestApp(
            {"--title", target.title, "--geometry", target.geometry}, {{"RESOURCE_NAME", target.instance}});
        apps.push_back(std::move(app.process));
        windows.push_back(app.window);
    }
    const auto fillers = FillerWindows::open(fillerBand);
    if (!fillers || !fillers->waitUntilListed(windows, Clock::now() + startTimeout))
        throw std::runtime_error("the window manager does not list the App Finder's applications");
    const int othersListed = fillers->listedClients();
    progress("%d client windows listed besides the filler windows", othersListed);
    // The filler windows stay from one number to the next, so each step only adds the difference.
    for (const int windowCount : m_options.finderWindows) {
        if (windowCount < othersListed)
            throw std::runtime_error("the desktop lists " + std::to_string(othersListed)
                + " client windows without filler windows, more than " + std::to_string(windowCount));
        if (!fillers->resize(windowCount - othersListed, Clock::now() + startTimeout)
            || fillers->listedClients() != windowCount)
            throw std::runtime_error(
                "the window manager does not list " + std::to_string(windowCount) + " client windows");
        FinderLoad& load = results.finds.emplace_back(FinderLoad {windowCount, {}, {}, {}});
        progress("%d App Finder chords each with Lumaro and with xbindkeys and wmctrl, %d client windows",
            m_options.finds, windowCount);
        // Each side twice, the program first and last, so load that comes and goes on the machine falls
        // on both alike.
        const int firstHalf = (m_options.finds + 1) / 2;
        const int secondHalf = m_options.finds - firstHalf;
        measureFindTurn(true, windows, firstHalf, load);
        measureFindTurn(false, windows, firstHalf, load);
        measureFindTurn(false, windows, secondHalf, load);
        measureFindTurn(true, windows, secondHalf, load);
    }
    if (!fillers->resize(0, Clock::now() + startTimeout))
        throw std::runtime_error("the window manager still lists filler windows");
    for (const FindTarget& target : findTargets)
        std::filesystem::remove(desktopEntry(m_options.home, target));
    for (const auto& app : apps)
        app->stop();
}

void Bench::measureFindTurn(
    bool isLumaro, const std::vector<xcb_window_t>& windows, int presses, FinderLoad& load)
{
    if (presses == 0)
        return;
    const std::unique_ptr<ChildProcess> side = isLumaro ? startLumaro() : startFindBindings();
    // After its shortcuts the program still registers with the accessibility bus: start-up, not finding.
    if (isLumaro)
        std::this_thread::sleep_for(startupTail);
    awaitFinder(windows, *side, isLumaro);
    if (isLumaro)
        measureFindSeries(windows, presses, load.toActive, &load.toPointerPlaced);
    else
        measureFindSeries(windows, presses, load.alternativeToActive, nullptr);
    side->stop();
    // The server may still hold the ended side's grabs for a moment; the next side's would be refused.
    if (!m_observer->waitForKeyFree(appFinderModifiers, m_findA.key, Clock::now() + reactionTimeout))
        throw std::runtime_error("the App Finder's chord stayed grabbed after its program ended");
}

std::unique_ptr<ChildProcess> Bench::startFindBindings() const
{
    std::ofstream bindings(m_options.home / ".xbindkeysrc");
    for (const auto& [target, key] : {std::pair {findTargets[0], "a"}, std::pair {findTargets[1], "b"}})
        bindings << "\"wmctrl -a '" << target.title << "'\"\n    control+alt+mod4 + " << key << "\n";
    bindings.close();
    return std::make_unique<ChildProcess>(std::vector<std::string> {"xbindkeys", "--nodaemon"},
        std::map<std::string, std::string> {{"HOME", m_options.home.string()}});
}

void Bench::awaitFinder(const std::vector<xcb_window_t>& windows, ChildProcess& side, bool placesPointer)
{
    const Clock::time_point deadline = Clock::now() + startTimeout;
    // Asked again until the deadline: in one of a dozen runs, at a load average near 40, a single request
    // left the window inactive for the whole reaction timeout.
    const auto activateSecond = [&] {
        while (!m_observer->activate(windows[1], Clock::now() + reactionTimeout)) {
            if (Clock::now() > deadline) {
                std::ostringstream message;
                message << "the second application's window did not become active (active: 0x" << std::hex
                        << m_observer->activeWindow() << ")";
                throw std::runtime_error(message.str());
            }
        }
    };
    while (true) {
        activateSecond();
        const Clock::time_point pressed = m_keyboard->strike(m_findA);
        const DesktopObserver::Activation seen
            = m_observer->waitForActivation(windows[0], placesPointer, pressed + reactionTimeout);
        m_keyboard->release(m_findA);
        if (seen.active && (!placesPointer || seen.pointerInside))
            break;
        if (!side.isRunning() || Clock::now() > deadline)
            throw std::runtime_error(
                "the App Finder's chord did not activate its application:\n" + side.output());
    }
    activateSecond();
    // The pointer where the series' presses leave it, in the other application: the second monitor's
    // centre lies in the second application's window.
    m_observer->warpPointer(m_targets[1].point);
}

void Bench::measureFindSeries(
    const std::vector<xcb_window_t>& windows, int presses, LatencySeries& active, LatencySeries* pointer)
{
    for (int find = 0; find < presses; ++find) {
        const int target = find % 2;
        const Chord& chord = target == 0 ? m_findA : m_findB;
        const Clock::time_point pressed = m_keyboard->strike(chord);
        const DesktopObserver::Activation seen
            = m_observer->waitForActivation(windows[target], pointer != nullptr, pressed + reactionTimeout);
        m_keyboard->release(chord);
        if (seen.active)
            active.samples.push_back(between(pressed, *seen.active));
        else
            ++active.misses;
        if (pointer && seen.pointerInside)
            pointer->samples.push_back(between(pressed, *seen.pointerInside));
        else if (pointer)
            ++pointer->misses;
        std::this_thread::sleep_for(m_options.pause);
    }
}

Microseconds Bench::runToEnd(const std::vector<std::string>& arguments)
{
    ChildProcess program(arguments, {});
    const auto ended = program.waitForExit(program.started() + startTimeout);
    if (!ended || program.stop() != 0)
        throw std::runtime_error(arguments.front() + " did not run to its end:\n" + program.output());
    return between(program.started(), *ended);
}

void Bench::writeJumpBindings() const
{
    std::ofstream bindings(m_options.home / ".xbindkeysrc");
    for (const std::string digit : {"1", "2"}) {
        const RootPoint point = m_targets[digit == "1" ? 0 : 1].point;
        bindings << "\"xdotool mousemove " << point.x << ' ' << point.y << "\"\n    control+mod4 + " << digit
                 << "\n";
    }
}

void Bench::measureAlternative(BenchResults& results)
{
    writeJumpBindings();
    ChildProcess xbindkeys({"xbindkeys", "--nodaemon"}, {{"HOME", m_options.home.string()}});
    m_observer->warpPointer(m_targets[0].point);
    if (!probeUntilJump(Clock::now() + startTimeout, [&] { return xbindkeys.isRunning(); }))
        throw std::runtime_error("xbindkeys did not move the pointer:\n" + xbindkeys.output());
    progress("%d jumps with xbindkeys and xdotool", m_options.jumps);
    measureJumps(m_options.jumps, results.alternativeJumps);
    xbindkeys.stop();
}

void Bench::measureLaunches(BenchResults& results)
{
    std::unique_ptr<ChildProcess> lumaro = startLumaro();
    std::this_thread::sleep_for(startupTail);
    progress("%d second launches with Lumaro running", m_options.launches);
    for (int launch = 0; launch < m_options.launches; ++launch) {
        m_observer->discardEvents();
        // The running program's settings, which the second launch must leave alone.
        ChildProcess second({m_options.lumaroBinary}, {{"XDG_CONFIG_HOME", settingsDirectory().string()}});
        const auto mapped = m_observer->waitForWindowMapped(settingsTitle, second.started() + launchTimeout);
        const auto exited = second.waitForExit(second.started() + launchTimeout);
        if (!exited || second.output().find(alreadyRunning) == std::string::npos)
            throw std::runtime_error("the second launch did not hand over and leave:\n" + second.output());
        results.launchToExit.samples.push_back(between(second.started(), *exited));
        if (!mapped) {
            ++results.launchToSettings.misses;
            continue;
        }
        results.launchToSettings.samples.push_back(between(second.started(), mapped->at));
        if (!m_observer->closeWindow(mapped->window, Clock::now() + reactionTimeout))
            throw std::runtime_error("the settings window did not close");
        std::this_thread::sleep_for(m_options.pause);
    }
    lumaro->stop();
}

void Bench::measureFocusLandings(BenchResults& results)
{
    // Named for the App Finder, so no word of its name begins with an application's letter.
    const std::filesystem::path entry = desktopEntry(m_options.home, homeTarget);
    std::filesystem::create_directories(entry.parent_path());
    std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=" << homeTarget.name
                         << "\nExec=true\nStartupWMClass=" << homeTarget.instance << "\n";
    const TestApplication home = startTestApp(
        {"--title", homeTitle, "--geometry", homeGeometry}, {{"RESOURCE_NAME", homeTarget.instance}});
    std::unique_ptr<ChildProcess> lumaro = startLumaro({{"displayPreferences", focusLandingPreferences()}});
    for (const int controls : landingControls) {
        progress("%d jumps to the focused field of a window with %d controls", m_options.landings, controls);
        results.focusLandings.push_back({controls, {}});
        measureFocusLandingSeries(home.window, results.focusLandings.back());
    }
    const std::string qtTools = QLibraryInfo::path(QLibraryInfo::BinariesPath).toStdString();
    const InstalledApplication applications[] = {
        {"Qt Linguist 6, its context tree focused", {qtTools + "/linguist"}, "Qt Linguist", XK_l, false},
        {"Qt Assistant 6, its contents tree focused", {qtTools + "/assistant", "-activate", "contents"},
            "Qt Assistant", XK_a, false},
        {"Mousepad (GTK 3), its text view focused", {"mousepad"}, "Untitled 1 - Mousepad", XK_m, true},
    };
    for (const InstalledApplication& application : applications) {
        progress("%d jumps and %d App Finder presses to the focused control of %s", m_options.landings,
            m_options.landings, application.name.c_str());
        results.applicationLandings.push_back({application.name, application.isFocusEditable, {}, {}});
        measureApplicationLandings(home.window, application, results.applicationLandings.back());
    }
    lumaro->stop();
    home.process->stop();
    std::filesystem::remove(entry);
}

std::string Bench::focusLandingPreferences()
{
    // A program that starts stores the displays it finds, under identifiers of its own making.
    startLumaro()->stop();
    std::ifstream file(settingsDirectory() / settingsFile);
    const std::string text {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const QJsonObject settings = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    const QByteArray stored = QByteArray::fromBase64(settings.value(QStringLiteral("displayPreferences"))
                                                         .toObject()
                                                         .value(QStringLiteral("data"))
                                                         .toString()
                                                         .toLatin1());
    QJsonObject preferences = QJsonDocument::fromJson(stored).object();
    bool hasSecond = false;
    for (auto entry = preferences.begin(); entry != preferences.end(); ++entry) {
        QJsonObject preference = entry.value().toObject();
        if (preference.value(QStringLiteral("assignedIndex")).toInt() != 2)
            continue;
        preference.insert(QStringLiteral("defaultJumpPoint"), focusedControlJumpPoint);
        *entry = preference;
        hasSecond = true;
    }
    if (!hasSecond)
        throw std::runtime_error("the program stored no second display:\n" + text);
    return QJsonDocument(preferences).toJson(QJsonDocument::Compact).toStdString();
}

void Bench::measureFocusLandingSeries(xcb_window_t home, FocusLandings& landings)
{
    const TestApplication app = startTestApp({"--title", landingTitle, "--geometry", landingGeometry,
        "--controls", std::to_string(landings.controls)});
    // The application names its focused control only once it has taken the activation.
    if (!m_observer->activate(app.window, Clock::now() + reactionTimeout))
        throw std::runtime_error("the window on the second display did not become active");
    std::optional<ChildProcess::Line> focused;
    for (const Clock::time_point deadline = Clock::now() + startTimeout;
         !focused && Clock::now() < deadline;) {
        const Clock::time_point asked = Clock::now();
        app.process->send("focus?");
        const auto answer = app.process->waitForLine(focusAnswer, deadline, asked);
        if (answer && answer->text.starts_with(focusedLineEdit))
            focused = answer;
        else
            std::this_thread::sleep_for(probeInterval);
    }
    if (!focused)
        throw std::runtime_error("the line edit does not have the focus:\n" + app.process->output());
    RootRect field;
    std::istringstream(focused->text.substr(focusedLineEdit.size())) >> field.x >> field.y >> field.width
        >> field.height;
    // The new window registers with the accessibility bus.
    std::this_thread::sleep_for(startupTail);

    const Target& target = m_targets[1];
    for (int landing = 0; landing < m_options.landings; ++landing) {
        // Each jump comes from work in the window on the first display, so it activates the landing window.
        if (!m_observer->activate(home, Clock::now() + reactionTimeout))
            throw std::runtime_error("the window on the first display did not become active");
        m_observer->warpPointer(m_targets[0].point);
        std::this_thread::sleep_for(m_options.pause);
        const Clock::time_point pressed = m_keyboard->strike(target.chord);
        const auto landed = m_observer->waitForPointerIn(field, pressed + reactionTimeout);
        m_keyboard->release(target.chord);
        if (landed)
            landings.series.samples.push_back(between(pressed, *landed));
        else
            ++landings.series.misses;
    }
    app.process->stop();
}

void Bench::measureApplicationLandings(
    xcb_window_t home, const InstalledApplication& application, ApplicationLandings& landings)
{
    m_observer->discardEvents();
    ChildProcess process(
        application.arguments, {{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}, {"QT_QPA_PLATFORM", "xcb"}});
    const auto mapped = m_observer->waitForWindowMapped(application.title, Clock::now() + startTimeout);
    if (!mapped)
        throw std::runtime_error(application.name + " did not show its window:\n" + process.output());
    runToEnd({"xdotool", "windowmove", "--sync", std::to_string(mapped->window),
        std::to_string(applicationPlace.x), std::to_string(applicationPlace.y)});
    // The application takes its focus once it is active, and registers with the accessibility bus.
    if (!m_observer->activate(mapped->window, Clock::now() + reactionTimeout))
        throw std::runtime_error(application.name + " did not become active");
    std::this_thread::sleep_for(startupTail);
    const auto frame = m_observer->outerFrame(mapped->window);
    if (!frame || applicationPlace.x < frame->x || applicationPlace.x >= frame->x + frame->width
        || applicationPlace.y < frame->y || applicationPlace.y >= frame->y + frame->height)
        throw std::runtime_error(application.name + "'s window is not on the second display");

    measureControlLandings(home, m_targets[1].chord, *frame, landings.jumps);
    const std::vector<xcb_keysym_t> appFinder {XK_Control_L, XK_Alt_L, XK_Super_L};
    measureControlLandings(home, m_keyboard->chord(appFinder, application.letter), *frame, landings.finds);
    process.stop();
}

void Bench::measureControlLandings(
    xcb_window_t home, const Chord& chord, RootRect frame, ControlLandings& landings)
{
    const RootPoint centre {frame.x + frame.width / 2, frame.y + frame.height / 2};
    for (int landing = 0; landing < m_options.landings; ++landing) {
        // Each press comes from work in the window on the first display, so it activates the window again.
        if (!m_observer->activate(home, Clock::now() + reactionTimeout))
            throw std::runtime_error("the window on the first display did not become active");
        m_observer->warpPointer(m_targets[0].point);
        std::this_thread::sleep_for(m_options.pause);
        // Let go at once, as a user's press does: while the chord is held the program's grab keeps the
        // keyboard, and a GTK window takes the focus the window manager gives it only once the grab ends.
        const Clock::time_point pressed = m_keyboard->strike(chord);
        m_keyboard->release(chord);
        const auto landed = m_observer->waitForPointerIn(frame, pressed + reactionTimeout);
        if (!landed) {
            ++landings.series.misses;
            continue;
        }
        const RootPoint pointer = m_observer->pointer();
        if (std::abs(pointer.x - centre.x) <= centreTolerance
            && std::abs(pointer.y - centre.y) <= centreTolerance)
            ++landings.onWindowCentre;
        else
            landings.series.samples.push_back(between(pressed, *landed));
    }
}

void Bench::measureBareJumps(BenchResults& results)
{
    std::vector<std::pair<xcb_keycode_t, RootPoint>> jumps;
    for (const Target& target : m_targets)
        jumps.emplace_back(target.chord.key, target.point);
    const auto jumper = BareJumper::start(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_4, jumps);
    if (!jumper)
        throw std::runtime_error("the bare client could not grab the chords");
    progress("%d jumps with a bare xcb client", m_options.jumps);
    measureJumps(m_options.jumps, results.bareJumps);
}

void Bench::measureJumps(int count, LatencySeries& series, const std::function<void(int)>& afterJump)
{
    m_observer->warpPointer(m_targets[0].point);
    for (int jump = 1; jump <= count; ++jump) {
        const Target& target = m_targets[jump % 2];
        m_observer->discardEvents();
        const Clock::time_point pressed = m_keyboard->strike(target.chord);
        const auto arrived = m_observer->waitForPointerAt(target.point, pressed + reactionTimeout);
        m_keyboard->release(target.chord);
        if (arrived)
            series.samples.push_back(between(pressed, *arrived));
        else
            ++series.misses;
        // A missed jump leaves the pointer where the next one must start from.
        if (!arrived)
            m_observer->warpPointer(target.point);
        if (afterJump)
            afterJump(jump);
        std::this_thread::sleep_for(m_options.pause);
    }
}

void Bench::measurePanels(const Chord& chord, const std::string& title, int count, LatencySeries& series)
{
    for (int press = 0; press < count; ++press) {
        m_observer->discardEvents();
        const Clock::time_point pressed = m_keyboard->strike(chord);
        const auto mapped = m_observer->waitForPanelMapped(title, pressed + reactionTimeout);
        m_keyboard->release(chord);
        if (mapped)
            series.samples.push_back(between(pressed, *mapped));
        else
            ++series.misses;
        std::this_thread::sleep_for(m_options.pause);
    }
}

std::optional<Clock::time_point> Bench::probeUntilJump(
    Clock::time_point deadline, const std::function<bool()>& isRunning)
{
    const Target& target = m_targets[1];
    while (Clock::now() < deadline && isRunning()) {
        m_keyboard->strike(target.chord);
        const auto arrived = m_observer->waitForPointerAt(target.point, Clock::now() + probeInterval);
        m_keyboard->release(target.chord);
        if (arrived)
            return arrived;
    }
    return std::nullopt;
}

}  // namespace lumaro
