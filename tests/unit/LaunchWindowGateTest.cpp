/*
 * Drives a LaunchWindowGate through program starts without a real desktop or clock: FakeTrayHosts
 * plays the tray, ManualScheduler the time, and Openings logs which opener the gate calls. A test
 * builds the gate, may call requestOpening, then hands the openers over with scenesReady, and from
 * there moves the clock or starts the tray. The log tells what opened and in what order, while
 * isWatched, watchCount and pendingCount show whether the gate let go of its wait. The openers and
 * the gate refer to these helpers, so a helper has to be declared before the gate that uses it.
 */
#include "Services/Shell/LaunchWindowGate.h"

#include "fakes/ManualScheduler.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace lumaro {
namespace launch_window_gate_test {

using namespace std::chrono_literals;

// Records what the gate opened, in order.
struct Openings {
    QStringList log;

    // Both openers capture this Openings object, so it has to outlive a gate that was given them
    // and must not move in the meantime.
    LaunchWindowGate::Openers openers()
    {
        return {
            [this] { log << QStringLiteral("window"); }, [this] { log << QStringLiteral("settings page"); }};
    }
};

// A desktop whose tray the test starts.
class FakeTrayHosts final : public TrayHostWatching {
public:
    // Keeps the callback and hands back a Watch whose lifetime is the watching: its constructor
    // sets m_watched, its destructor clears both the flag and the callback. The gate ends its wait
    // by dropping that handle, which is what isWatched lets a test see.
    std::unique_ptr<TrayHostWatch> watch(std::function<void()> started) override
    {
        ++watchCount;
        m_started = std::move(started);
        return std::make_unique<Watch>(*this);
    }

    bool isWatched() const { return m_watched; }
    // Tells a watch that still runs.
    void startTray()
    {
        // The callback is moved out before it runs, so it fires at most once per watch. It may
        // also destroy the Watch, whose destructor resets m_started; the running function is by
        // then a separate temporary and survives that.
        if (m_watched && m_started)
            std::exchange(m_started, nullptr)();
    }

    int watchCount = 0;

private:
    class Watch final : public TrayHostWatch {
    public:
        explicit Watch(FakeTrayHosts& hosts)
            : m_hosts(hosts)
        {
            m_hosts.m_watched = true;
        }
        ~Watch() override
        {
            m_hosts.m_watched = false;
            m_hosts.m_started = nullptr;
        }

    private:
        FakeTrayHosts& m_hosts;
    };

    bool m_watched = false;
    std::function<void()> m_started;
};

class LaunchWindowGateTest : public ::testing::Test {
protected:
    LaunchWindowGate makeGate(bool showsTrayIcon, bool hasTrayHost)
    {
        // The two answers are captured by copy because the gate asks them after this method has
        // returned and its parameters are gone.
        return LaunchWindowGate(
            [=] { return showsTrayIcon; }, [=] { return hasTrayHost; }, trayHosts, scheduler);
    }

    FakeTrayHosts trayHosts;
    ManualScheduler scheduler;
    Openings openings;
};

TEST_F(LaunchWindowGateTest, OpensTheSettingsPageOnlyWhenNoTrayComesUpToShowTheIcon)
{
    const struct {
        bool showsTrayIcon;
        bool hasTrayHost;
        // A second launch before the scenes exist.
        bool requested;
        // When a tray starts after the scenes exist.
        std::optional<std::chrono::milliseconds> trayStarts;
        QStringList opened;
    } cases[] = {
        {true, true, false, std::nullopt, {}},
        {true, false, false, std::nullopt, {"settings page"}},
        // The desktop's panel comes up after the program, as at login.
        {true, false, false, 2s, {}},
        {true, false, false, LaunchWindowGate::trayWait - 1ms, {}},
        // The user hid the icon and knows the way back; a start stays silent.
        {false, false, false, std::nullopt, {}},
        {false, true, false, std::nullopt, {}},
        {true, true, true, std::nullopt, {"window"}},
        {false, false, true, std::nullopt, {"window"}},
        // The window the user asked for, as it is, and no other.
        {true, false, true, std::nullopt, {"window"}},
    };
    // Each row gets its own hosts, clock and log, so a wait left over from one row cannot leak
    // into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
            << "icon " << c.showsTrayIcon << ", tray " << c.hasTrayHost << ", requested " << c.requested
            << ", tray starts after " << (c.trayStarts ? c.trayStarts->count() : -1) << " ms");
        FakeTrayHosts hosts;
        ManualScheduler time;
        Openings opened;
        LaunchWindowGate gate([&] { return c.showsTrayIcon; }, [&] { return c.hasTrayHost; }, hosts, time);
        if (c.requested)
            gate.requestOpening();
        // A request made before scenesReady may only be remembered, as the gate has no openers to
        // call yet.
        EXPECT_TRUE(opened.log.isEmpty());
        gate.scenesReady(opened.openers());
        if (c.trayStarts) {
            // For the 2s row the clock moves 2 seconds, the tray starts and the wait ends, so the
            // log stays empty even after the long advance below. The row with trayWait - 1ms does
            // the same at the last moment before the settings page would open.
            time.advance(*c.trayStarts);
            hosts.startTray();
        }
        // Runs well past the whole wait, so that a timer which should have been dropped would fire
        // here and show up in the log.
        time.advance(LaunchWindowGate::trayWait + 1min);

        EXPECT_EQ(opened.log, c.opened);
        EXPECT_FALSE(hosts.isWatched()) << "the wait for a tray did not end";
        EXPECT_EQ(time.pendingCount(), 0u);
    }
}

TEST_F(LaunchWindowGateTest, WaitsItsWholeTimeForATrayBeforeOpeningTheSettingsPage)
{
    LaunchWindowGate gate = makeGate(true, false);
    gate.scenesReady(openings.openers());
    EXPECT_TRUE(trayHosts.isWatched());

    // One millisecond short of the wait nothing may have opened; the next millisecond reaches it
    // exactly, which pins the limit itself.
    scheduler.advance(LaunchWindowGate::trayWait - 1ms);
    EXPECT_TRUE(openings.log.isEmpty());
    scheduler.advance(1ms);
    EXPECT_EQ(openings.log, QStringList {"settings page"});
    EXPECT_FALSE(trayHosts.isWatched());

    // A tray that comes later finds the window open; nothing opens again.
    trayHosts.startTray();
    scheduler.advance(1min);
    EXPECT_EQ(openings.log, QStringList {"settings page"});
}

TEST_F(LaunchWindowGateTest, AWindowTheUserOpensWhileTheStartWaitsForATrayIsLeftAsItIs)
{
    LaunchWindowGate gate = makeGate(true, false);
    gate.scenesReady(openings.openers());
    scheduler.advance(3s);

    // Three seconds into the wait the request opens the window at once and also ends the watch, so
    // the later advance finds no timer that could add the settings page.
    gate.requestOpening();
    EXPECT_EQ(openings.log, QStringList {"window"});
    EXPECT_FALSE(trayHosts.isWatched());
    scheduler.advance(LaunchWindowGate::trayWait);
    EXPECT_EQ(openings.log, QStringList {"window"});
}

TEST_F(LaunchWindowGateTest, RequestsWaitForTheScenesAndThenOpenTheWindowEachTime)
{
    LaunchWindowGate gate = makeGate(true, true);
    gate.requestOpening();
    gate.requestOpening();
    EXPECT_TRUE(openings.log.isEmpty());

    // The two early requests collapse into a single opening here, whereas the two made afterwards
    // open the window once each, giving three entries in total.
    gate.scenesReady(openings.openers());
    EXPECT_EQ(openings.log, QStringList {"window"});
    gate.requestOpening();
    gate.requestOpening();
    EXPECT_EQ(openings.log, (QStringList {"window", "window", "window"}));
}

TEST_F(LaunchWindowGateTest, DecidesAboutTheTrayOncePerStart)
{
    LaunchWindowGate gate = makeGate(true, false);
    gate.scenesReady(openings.openers());
    // A repeated scenesReady must neither start a second watch while the first still runs nor,
    // after the page has opened, begin a new wait.
    gate.scenesReady(openings.openers());
    scheduler.advance(LaunchWindowGate::trayWait);
    gate.scenesReady(openings.openers());
    scheduler.advance(LaunchWindowGate::trayWait);

    EXPECT_EQ(openings.log, QStringList {"settings page"});
    EXPECT_EQ(trayHosts.watchCount, 1);
}

}  // namespace launch_window_gate_test
}  // namespace lumaro
