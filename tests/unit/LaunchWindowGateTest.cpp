#include "Services/Shell/LaunchWindowGate.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace lumaro {
namespace launch_window_gate_test {

// Records what the gate opened, in order.
struct Openings {
    QStringList log;

    LaunchWindowGate::Openers openers()
    {
        return {
            [this] { log << QStringLiteral("window"); }, [this] { log << QStringLiteral("settings page"); }};
    }
};

TEST(LaunchWindowGateTest, OpensTheSettingsPageOnlyWhenTheTrayIconCannotBeShown)
{
    const struct {
        bool showsTrayIcon;
        bool hasTrayHost;
        // A second launch before the scenes exist.
        bool requested;
        QStringList opened;
    } cases[] = {
        {true, true, false, {}},
        {true, false, false, {"settings page"}},
        // The user hid the icon and knows the way back; a start stays silent.
        {false, false, false, {}},
        {false, true, false, {}},
        {true, true, true, {"window"}},
        {false, false, true, {"window"}},
        // One opening, on the page that explains the missing icon.
        {true, false, true, {"settings page"}},
    };
    for (const auto& c : cases) {
        int trayLooks = 0;
        LaunchWindowGate gate([&] { return c.showsTrayIcon; },
            [&] {
                ++trayLooks;
                return c.hasTrayHost;
            });
        Openings openings;
        if (c.requested)
            gate.requestOpening();
        EXPECT_TRUE(openings.log.isEmpty());
        gate.scenesReady(openings.openers());
        EXPECT_EQ(openings.log, c.opened) << ::testing::Message() << "icon " << c.showsTrayIcon << ", tray "
                                          << c.hasTrayHost << ", requested " << c.requested;
        EXPECT_LE(trayLooks, 1);
    }
}

TEST(LaunchWindowGateTest, RequestsWaitForTheScenesAndThenOpenTheWindowEachTime)
{
    LaunchWindowGate gate([] { return true; }, [] { return true; });
    Openings openings;
    gate.requestOpening();
    gate.requestOpening();
    EXPECT_TRUE(openings.log.isEmpty());

    gate.scenesReady(openings.openers());
    EXPECT_EQ(openings.log, QStringList {"window"});
    gate.requestOpening();
    gate.requestOpening();
    EXPECT_EQ(openings.log, (QStringList {"window", "window", "window"}));
}

TEST(LaunchWindowGateTest, DecidesAboutTheTrayOncePerStart)
{
    LaunchWindowGate gate([] { return true; }, [] { return false; });
    Openings openings;
    gate.scenesReady(openings.openers());
    gate.scenesReady(openings.openers());
    EXPECT_EQ(openings.log, QStringList {"settings page"});
}

}  // namespace launch_window_gate_test
}  // namespace lumaro
