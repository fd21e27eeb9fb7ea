/*
 * Checks that XEmbedTrayWatcher emits trayStarted both for a tray that was running before the
 * watcher existed and for one started afterwards.
 */
#include "support/DesktopTest.h"
#include "support/TestTray.h"

#include "Platform/X11/XEmbedTrayWatcher.h"

#include <QSignalSpy>

using namespace lumaro;

namespace {

const int stateMilliseconds = int(std::chrono::milliseconds(stateTimeout).count());

}  // namespace

// The test desktop's system tray, running when the watch begins or started after it.
TEST_F(DesktopTest, AnXEmbedTrayIsToldWhetherItRunsAlreadyOrStartsLater)
{
    for (const bool runsAlready : {true, false}) {
        SCOPED_TRACE(runsAlready ? "running already" : "started later");
        TestTray tray(connection(), screenNumber());
        ASSERT_TRUE(runsAlready ? tray.start() : tray.stop());
        XEmbedTrayWatcher watcher(X11Connection::open());
        QSignalSpy told(&watcher, &XEmbedTrayWatcher::trayStarted);
        if (!runsAlready) {
            ASSERT_TRUE(tray.start());
        }

        // The signal may already have been counted during start(), and wait() only sees later
        // ones. The spy is attached after construction, so an emission from the constructor would
        // be missed.
        EXPECT_TRUE(told.size() == 1 || told.wait(stateMilliseconds));
    }
}
