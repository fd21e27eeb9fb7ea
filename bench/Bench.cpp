#include "Bench.h"

#include "BareJumper.h"

#include <X11/keysym.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <thread>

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

Microseconds between(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration_cast<Microseconds>(end - start);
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
}

BenchResults Bench::run()
{
    BenchResults results;
    measureStartups(results);
    measureLumaro(results);
    measureAlternative(results);
    measureBareJumps(results);
    return results;
}

std::unique_ptr<ChildProcess> Bench::launchLumaro()
{
    // A settings directory of its own in the throwaway home, so every start begins from the defaults.
    const auto settings = m_options.home / "lumaro-bench-settings";
    std::filesystem::remove_all(settings);
    std::filesystem::create_directories(settings);
    return std::make_unique<ChildProcess>(std::vector<std::string> {m_options.lumaroBinary},
        std::map<std::string, std::string> {{"XDG_CONFIG_HOME", settings.string()}});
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

std::unique_ptr<ChildProcess> Bench::startLumaro()
{
    const Clock::time_point deadline = Clock::now() + startTimeout;
    while (Clock::now() < deadline) {
        std::unique_ptr<ChildProcess> lumaro = launchLumaro();
        if (lumaro->waitForLine(registeredLine, deadline))
            return lumaro;
        if (!isSecondInstance(*lumaro))
            throw std::runtime_error("lumaro did not start:\n" + lumaro->output());
    }
    throw std::runtime_error("lumaro did not start in time");
}

void Bench::measureStartups(BenchResults& results)
{
    for (int run = 0; run < m_options.startups;) {
        m_observer->warpPointer(m_targets[0].point);
        std::unique_ptr<ChildProcess> lumaro = launchLumaro();
        // Probing from the fork on dates the moment the shortcuts began to work, seen from outside.
        const auto jumped
            = probeUntilJump(lumaro->started() + startTimeout, [&] { return lumaro->isRunning(); });
        if (!jumped && isSecondInstance(*lumaro))
            continue;
        const auto logged = lumaro->waitForLine(registeredLine, Clock::now() + reactionTimeout);
        if (!jumped || !logged)
            throw std::runtime_error("no jump after start:\n" + lumaro->output());
        results.startupToLogLine.samples.push_back(between(lumaro->started(), *logged));
        results.startupToFirstJump.samples.push_back(between(lumaro->started(), *jumped));
        lumaro->stop();
        // A start right after a stop competes with the session still tidying up after the old run.
        std::this_thread::sleep_for(restartPause);
        ++run;
        progress("start-up %d: log line %.1f ms, first jump %.1f ms", run,
            results.startupToLogLine.samples.back().count() / 1000,
            results.startupToFirstJump.samples.back().count() / 1000);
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

void Bench::measureAlternative(BenchResults& results)
{
    std::ofstream bindings(m_options.home / ".xbindkeysrc");
    for (const std::string digit : {"1", "2"}) {
        const RootPoint point = m_targets[digit == "1" ? 0 : 1].point;
        bindings << "\"xdotool mousemove " << point.x << ' ' << point.y << "\"\n    control+mod4 + " << digit
                 << "\n";
    }
    bindings.close();
    ChildProcess xbindkeys({"xbindkeys", "--nodaemon"}, {{"HOME", m_options.home.string()}});
    m_observer->warpPointer(m_targets[0].point);
    if (!probeUntilJump(Clock::now() + startTimeout, [&] { return xbindkeys.isRunning(); }))
        throw std::runtime_error("xbindkeys did not move the pointer:\n" + xbindkeys.output());
    progress("%d jumps with xbindkeys and xdotool", m_options.jumps);
    measureJumps(m_options.jumps, results.alternativeJumps);
    xbindkeys.stop();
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
