/*
 * Drives the login item controller against a fake service and checks the exact order of service
 * calls and published signals. Both go into one log: a bare word such as status is a call to the
 * service, while status=enabled or error=none is a signal from the controller. Each change is
 * followed by a fresh status read, and a status is published only when it differs from the last
 * one.
 */
#include "Settings/LaunchAtLoginController.h"
#include "fakes/FakeLaunchAtLoginService.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>

using namespace lumaro;

namespace {

// Gives log entries readable names. The empty result after the switch is reached only by a value
// outside the enumeration.
QString nameOf(LaunchAtLoginStatus status)
{
    switch (status) {
    case LaunchAtLoginStatus::disabled: return QStringLiteral("disabled");
    case LaunchAtLoginStatus::enabled: return QStringLiteral("enabled");
    case LaunchAtLoginStatus::requiresApproval: return QStringLiteral("requiresApproval");
    case LaunchAtLoginStatus::unavailable: return QStringLiteral("unavailable");
    }
    return {};
}

// Service calls and published values in one log, in the order they happen.
struct RecordedLaunchAtLogin {
    // The fake gets its status and any failures before the controller is built, because the
    // controller takes its first status from the service. Clearing the log then drops the calls
    // made during construction, so that each test sees only what it triggers itself.
    explicit RecordedLaunchAtLogin(
        LaunchAtLoginStatus initial, std::function<void(FakeLaunchAtLoginService&)> configure = {})
    {
        auto fake = std::make_unique<FakeLaunchAtLoginService>(log);
        // The plain pointer is taken before ownership moves to the controller, so tests can still
        // change the fake afterwards.
        service = fake.get();
        service->currentStatus = initial;
        // Calling an empty std::function would throw, and tests that need no setup pass none.
        if (configure)
            configure(*service);
        controller = std::make_unique<LaunchAtLoginController>(std::move(fake));
        log.clear();
        // The handlers capture this object's address, so a recorder must stay where it was built.
        QObject::connect(controller.get(), &LaunchAtLoginController::statusChanged,
            [this](LaunchAtLoginStatus status) { log << QStringLiteral("status=") + nameOf(status); });
        QObject::connect(controller.get(), &LaunchAtLoginController::errorMessageChanged,
            [this](const std::optional<QString>& message) {
                log << QStringLiteral("error=") + message.value_or(QStringLiteral("none"));
            });
    }

    // Declared first and therefore destroyed last, after the controller and the fake that write to
    // it.
    QStringList log;
    // Not owned here; usable only as long as the controller keeps the service.
    FakeLaunchAtLoginService* service = nullptr;
    std::unique_ptr<LaunchAtLoginController> controller;
};

}  // namespace

TEST(LaunchAtLoginControllerTest, StartsWithTheServiceStatusAndNoError)
{
    RecordedLaunchAtLogin recorded(LaunchAtLoginStatus::requiresApproval);
    EXPECT_EQ(recorded.controller->status(), LaunchAtLoginStatus::requiresApproval);
    EXPECT_FALSE(recorded.controller->errorMessage());
}

TEST(LaunchAtLoginControllerTest, TheSwitchRegistersUnregistersOrOnlyRereadsByStatus)
{
    struct Case {
        LaunchAtLoginStatus initial;
        bool turnOn;
        QStringList expected;
    };
    // Turning on registers from disabled or unavailable; turning off unregisters from enabled or
    // requiresApproval. The other four combinations already match the switch and only read the
    // status again. For example, enabled and turned on logs a single status, with no signal.
    const Case cases[] = {
        {LaunchAtLoginStatus::enabled, true, {"status"}},
        {LaunchAtLoginStatus::enabled, false, {"unregister", "status", "status=disabled"}},
        {LaunchAtLoginStatus::requiresApproval, true, {"status"}},
        {LaunchAtLoginStatus::requiresApproval, false, {"unregister", "status", "status=disabled"}},
        {LaunchAtLoginStatus::disabled, true, {"register", "status", "status=enabled"}},
        {LaunchAtLoginStatus::disabled, false, {"status"}},
        {LaunchAtLoginStatus::unavailable, true, {"register", "status", "status=enabled"}},
        {LaunchAtLoginStatus::unavailable, false, {"status"}},
    };
    for (const Case& c : cases) {
        RecordedLaunchAtLogin recorded(c.initial);
        recorded.controller->setEnabled(c.turnOn);
        EXPECT_EQ(recorded.log, c.expected) << nameOf(c.initial).toStdString() << " turned " << c.turnOn;
    }
}

TEST(LaunchAtLoginControllerTest, AFailedChangePublishesItsDescriptionAndTheRealStatus)
{
    RecordedLaunchAtLogin recorded(LaunchAtLoginStatus::disabled,
        [](FakeLaunchAtLoginService& service) { service.registerFailure = QStringLiteral("read-only"); });
    recorded.controller->setEnabled(true);
    // The error comes out before the status is read again. That read still gives disabled, the
    // value already published, so no status signal follows.
    EXPECT_EQ(recorded.log, (QStringList {"register", "error=read-only", "status"}));
    EXPECT_EQ(recorded.controller->errorMessage(), QStringLiteral("read-only"));

    // The next attempt clears the old failure before it tries again.
    recorded.log.clear();
    recorded.controller->setEnabled(true);
    EXPECT_EQ(recorded.log, (QStringList {"error=none", "register", "error=read-only", "status"}));

    // Brings the controller to enabled, so that turning off leads to unregister. The refresh also
    // clears the old error, which is why the next log does not begin with error=none.
    recorded.service->currentStatus = LaunchAtLoginStatus::enabled;
    recorded.controller->refresh();
    recorded.service->unregisterFailure = QStringLiteral("busy");
    recorded.log.clear();
    recorded.controller->setEnabled(false);
    EXPECT_EQ(recorded.log, (QStringList {"unregister", "error=busy", "status"}));
    // A failed unregister leaves the login item on, and the controller reports that instead of the
    // requested state.
    EXPECT_EQ(recorded.controller->status(), LaunchAtLoginStatus::enabled);
}

TEST(LaunchAtLoginControllerTest, RefreshClearsAFailureOnlyOnceTheStatusIsSettled)
{
    struct Case {
        LaunchAtLoginStatus laterStatus;
        QStringList expected;
    };
    // Enabled and disabled are settled and clear the error; requiresApproval and unavailable leave
    // it standing. The disabled row has no status signal because the status was disabled before.
    const Case cases[] = {
        {LaunchAtLoginStatus::enabled, {"status", "status=enabled", "error=none"}},
        {LaunchAtLoginStatus::disabled, {"status", "error=none"}},
        {LaunchAtLoginStatus::requiresApproval, {"status", "status=requiresApproval"}},
        {LaunchAtLoginStatus::unavailable, {"status", "status=unavailable"}},
    };
    for (const Case& c : cases) {
        RecordedLaunchAtLogin recorded(LaunchAtLoginStatus::disabled,
            [](FakeLaunchAtLoginService& service) { service.registerFailure = QStringLiteral("denied"); });
        // Produces the failure that the refresh may or may not clear; its log entries are dropped
        // before the part under test.
        recorded.controller->setEnabled(true);
        recorded.log.clear();
        recorded.service->currentStatus = c.laterStatus;
        recorded.controller->refresh();
        EXPECT_EQ(recorded.log, c.expected) << nameOf(c.laterStatus).toStdString();
    }
}

TEST(LaunchAtLoginControllerTest, BecomingActiveRereadsTheStatusAfterTheCurrentEvent)
{
    RecordedLaunchAtLogin recorded(LaunchAtLoginStatus::disabled);
    recorded.service->currentStatus = LaunchAtLoginStatus::enabled;
    recorded.controller->applicationBecameActive();
    // Nothing may happen inside the call itself. The read waits in the event queue until
    // processEvents runs it.
    EXPECT_TRUE(recorded.log.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(recorded.log, (QStringList {"status", "status=enabled"}));

    // The same value again publishes nothing.
    recorded.log.clear();
    recorded.controller->applicationBecameActive();
    QCoreApplication::processEvents();
    EXPECT_EQ(recorded.log, (QStringList {"status"}));
}

TEST(LaunchAtLoginControllerTest, OpenLoginItemsAsksTheService)
{
    RecordedLaunchAtLogin recorded(LaunchAtLoginStatus::disabled);
    EXPECT_TRUE(recorded.controller->openSystemSettings());
    // Opening the system settings makes this one call and reads no status.
    EXPECT_EQ(recorded.log, (QStringList {"openSystemSettings"}));
}
