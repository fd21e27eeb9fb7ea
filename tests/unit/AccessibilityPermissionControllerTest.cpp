/*
 * Checks AccessibilityPermissionController by the exact order in which it questions its provider
 * and emits its signals. The fake provider and the signal handlers append to the same string list,
 * so one comparison covers both. Most tests are tables that pair a set-up and an operation with
 * the expected log or failure flags. The fake is configured before the controller is built,
 * because construction already reads the trust; later changes go through the raw provider pointer.
 */
#include "Services/Accessibility/AccessibilityPermissionController.h"
#include "fakes/FakeAccessibilityTrustProvider.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lumaro;

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString nameOf(AccessibilityPermissionStatus status)
{
    switch (status) {
    case AccessibilityPermissionStatus::authorized: return QStringLiteral("authorized");
    case AccessibilityPermissionStatus::notAuthorized: return QStringLiteral("notAuthorized");
    case AccessibilityPermissionStatus::unknown: return QStringLiteral("unknown");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new status is not handled.
    return {};
}

// A controller whose provider calls and published values all land in one log, in the order they happen.
struct RecordedController {
    // The fake is configured before the controller exists, so the constructor sees the prepared
    // answers. The signals are connected only afterwards: construction can log provider calls but
    // no published values. The handlers capture this, so the object must stay where it was built.
    explicit RecordedController(std::function<void(FakeAccessibilityTrustProvider&)> configure = {},
        std::optional<QString> bundleIdentifier = QStringLiteral("com.example.lumaro-test"))
    {
        auto fake = std::make_unique<FakeAccessibilityTrustProvider>(log);
        // The pointer is taken before the fake is moved into the controller. It does not own the
        // fake and must not be used once the controller is gone.
        provider = fake.get();
        if (configure)
            configure(*provider);
        controller = std::make_unique<AccessibilityPermissionController>(std::move(fake), bundleIdentifier);
        QObject::connect(controller.get(), &AccessibilityPermissionController::statusChanged,
            [this](
                AccessibilityPermissionStatus status) { log << QStringLiteral("status=") + nameOf(status); });
        QObject::connect(controller.get(), &AccessibilityPermissionController::voiceOverEnabledChanged,
            [this](bool enabled) { log << QStringLiteral("voiceOver=") + yesNo(enabled); });
        QObject::connect(controller.get(),
            &AccessibilityPermissionController::couldNotOpenSystemSettingsChanged,
            [this](bool failed) { log << QStringLiteral("couldNotOpen=") + yesNo(failed); });
        QObject::connect(controller.get(), &AccessibilityPermissionController::couldNotRepairAccessChanged,
            [this](bool failed) { log << QStringLiteral("couldNotRepair=") + yesNo(failed); });
    }

    // Declared before the controller and so destroyed after it, because the fake and the signal
    // handlers write to this list.
    QStringList log;
    FakeAccessibilityTrustProvider* provider = nullptr;
    std::unique_ptr<AccessibilityPermissionController> controller;
};

}  // namespace

TEST(AccessibilityPermissionControllerTest, ConstructionReadsTrustAndScreenReaderWithoutAsking)
{
    const std::pair<std::optional<bool>, AccessibilityPermissionStatus> cases[] = {
        {false, AccessibilityPermissionStatus::notAuthorized},
        {true, AccessibilityPermissionStatus::authorized},
        {std::nullopt, AccessibilityPermissionStatus::unknown},
    };
    for (const auto& [trusted, status] : cases) {
        SCOPED_TRACE(nameOf(status).toStdString());
        // The copy in the capture is needed because a structured binding cannot be captured by its
        // plain name before C++20.
        const RecordedController recorded([trusted = trusted](auto& provider) {
            provider.trusted = trusted;
            provider.screenReaderEnabled = true;
        });
        const auto& controller = *recorded.controller;

        // One trust read and no access request. Signals sent during construction could not have
        // been logged, so the published values are checked through the getters below.
        EXPECT_EQ(recorded.log, QStringList({"readTrust"}));
        EXPECT_EQ(controller.status(), status);
        EXPECT_TRUE(controller.isVoiceOverEnabled());
        EXPECT_FALSE(controller.couldNotOpenSystemSettings());
        EXPECT_FALSE(controller.couldNotRepairAccess());
    }
}

TEST(AccessibilityPermissionControllerTest, EachOperationAsksAndPublishesInItsOrder)
{
    // One row: configure prepares the fake before construction, operation is run on the
    // controller, and expected is the log of the operation alone.
    struct Case {
        const char* name;
        std::function<void(FakeAccessibilityTrustProvider&)> configure;
        std::function<void(AccessibilityPermissionController&)> operation;
        QStringList expected;
    };
    const auto trusted = [](auto& provider) { provider.trusted = true; };
    // Changes nothing: rows using it rely on the fake starting out untrusted, refusing requests,
    // resetting successfully and opening the settings.
    const auto untrusted = [](auto&) {};
    const auto grants = [](auto& provider) { provider.grantsOnRequest = true; };
    const auto resetFails = [](auto& provider) { provider.resetSucceeds = false; };
    const auto nothingOpens = [](auto& provider) { provider.opensSystemSettings = false; };
    const auto refresh = [](auto& controller) { controller.refresh(); };
    const auto request = [](auto& controller) { controller.requestAccess(); };
    const auto repair = [](auto& controller) { controller.repairAccess(); };
    const auto open = [](auto& controller) { controller.openSystemSettings(); };

    // Only an authorized outcome adds couldNotRepair=false after voiceOver, so refused and
    // unanswered rows end one entry sooner. A request publishes the answer it gets, with no
    // readTrust. Opening the settings publishes couldNotOpen=false before the attempt and the
    // outcome after it, hence two equal entries when it works. A repair opens the settings
    // whichever way it went, even with access granted; a working reset first publishes
    // notAuthorized and asks again, while a failed one skips both.
    const Case cases[] = {
        {"refresh, trusted", trusted, refresh,
            {"readTrust", "status=authorized", "voiceOver=false", "couldNotRepair=false"}},
        {"refresh, trusted with a screen reader",
            [](auto& provider) {
                provider.trusted = true;
                provider.screenReaderEnabled = true;
            },
            refresh, {"readTrust", "status=authorized", "voiceOver=true", "couldNotRepair=false"}},
        {"refresh, not trusted", untrusted, refresh,
            {"readTrust", "status=notAuthorized", "voiceOver=false"}},
        {"refresh, the system does not answer", [](auto& provider) { provider.trusted = std::nullopt; },
            refresh, {"readTrust", "status=unknown", "voiceOver=false"}},
        {"request, granted", grants, request,
            {"requestAccess", "status=authorized", "voiceOver=false", "couldNotRepair=false"}},
        {"request, refused", untrusted, request,
            {"requestAccess", "status=notAuthorized", "voiceOver=false"}},
        {"open settings", untrusted, open,
            {"couldNotOpen=false", "openSystemSettings", "couldNotOpen=false"}},
        {"open settings, nothing opens", nothingOpens, open,
            {"couldNotOpen=false", "openSystemSettings", "couldNotOpen=true"}},
        {"repair, reset works and access is granted", grants, repair,
            {"couldNotRepair=false", "reset com.example.lumaro-test", "status=notAuthorized", "requestAccess",
                "status=authorized", "voiceOver=false", "couldNotRepair=false", "couldNotOpen=false",
                "openSystemSettings", "couldNotOpen=false"}},
        {"repair, reset works but access stays off", untrusted, repair,
            {"couldNotRepair=false", "reset com.example.lumaro-test", "status=notAuthorized", "requestAccess",
                "status=notAuthorized", "voiceOver=false", "couldNotOpen=false", "openSystemSettings",
                "couldNotOpen=false"}},
        {"repair, reset fails", resetFails, repair,
            {"couldNotRepair=false", "reset com.example.lumaro-test", "couldNotRepair=true",
                "couldNotOpen=false", "openSystemSettings", "couldNotOpen=false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedController recorded(c.configure);
        // Drops the readTrust of construction, so the rows list only what the operation caused.
        recorded.log.clear();
        c.operation(*recorded.controller);
        EXPECT_EQ(recorded.log, c.expected);
    }
}

TEST(AccessibilityPermissionControllerTest, PublishesTheSystemsLaterAnswers)
{
    // Starting from no answer makes the later trust a real change of status.
    RecordedController recorded([](auto& provider) { provider.trusted = std::nullopt; });
    recorded.provider->trusted = true;
    recorded.provider->screenReaderEnabled = true;

    // Setting the fake's fields logs nothing; the announcement makes the controller publish. The
    // one readTrust in the expected log comes from construction, so the announcement adds no
    // logged read.
    recorded.provider->announce();
    EXPECT_EQ(recorded.log,
        QStringList({"readTrust", "status=authorized", "voiceOver=true", "couldNotRepair=false"}));
    EXPECT_EQ(recorded.controller->status(), AccessibilityPermissionStatus::authorized);
    EXPECT_TRUE(recorded.controller->isVoiceOverEnabled());
}

TEST(AccessibilityPermissionControllerTest, RepairWithoutABundleIdentifierResetsLumarosRecord)
{
    // The explicit nullopt replaces the helper's default identifier, so the one in the log must
    // come from the controller itself.
    RecordedController recorded({}, std::nullopt);
    recorded.controller->repairAccess();
    // Only the reset entry matters here; the full order of a repair is covered by the table of
    // operations.
    EXPECT_TRUE(recorded.log.contains(QStringLiteral("reset com.velderan.lumaro")));
}

TEST(AccessibilityPermissionControllerTest, FailureFlagsLastUntilTheirClearingEvent)
{
    // One row: steps run on a fresh controller, and the two flags are compared once, after the
    // last step.
    struct Case {
        const char* name;
        std::function<void(RecordedController&)> steps;
        bool couldNotRepair;
        bool couldNotOpen;
    };
    // The fake keeps failing its resets after this, so a row that wants a working repair must
    // switch them back on. The settings do open, which leaves the other flag false.
    const auto failedRepair = [](RecordedController& recorded) {
        recorded.provider->resetSucceeds = false;
        recorded.controller->repairAccess();
    };
    // Like the failed repair, this leaves the fake failing until a row switches it back.
    const auto failedOpen = [](RecordedController& recorded) {
        recorded.provider->opensSystemSettings = false;
        recorded.controller->openSystemSettings();
    };
    // The repair flag is cleared by a refresh or request that ends authorized, or by a repair
    // whose reset works; a refusal leaves it standing. The flag for the settings is independent:
    // becoming trusted does not clear it, but a later successful opening does.
    const Case cases[] = {
        {"failed repair", failedRepair, true, false},
        {"failed repair, then refresh while not trusted",
            [&](RecordedController& r) {
                failedRepair(r);
                r.controller->refresh();
            },
            true, false},
        {"failed repair, then refresh while trusted",
            [&](RecordedController& r) {
                failedRepair(r);
                // Trust is switched on only after the failure, so the refresh is what sees it and
                // clears the flag.
                r.provider->trusted = true;
                r.controller->refresh();
            },
            false, false},
        {"failed repair, then a refused request",
            [&](RecordedController& r) {
                failedRepair(r);
                r.controller->requestAccess();
            },
            true, false},
        {"failed repair, then a granted request",
            [&](RecordedController& r) {
                failedRepair(r);
                r.provider->grantsOnRequest = true;
                r.controller->requestAccess();
            },
            false, false},
        {"failed repair, then a working repair",
            [&](RecordedController& r) {
                failedRepair(r);
                // Nothing grants access in this row, so it is the working reset and not an
                // authorized status that leaves the flag cleared.
                r.provider->resetSucceeds = true;
                r.controller->repairAccess();
            },
            false, false},
        {"failed open, then refresh while trusted",
            [&](RecordedController& r) {
                failedOpen(r);
                r.provider->trusted = true;
                r.controller->refresh();
            },
            false, true},
        {"failed open, then a working open",
            [&](RecordedController& r) {
                failedOpen(r);
                r.provider->opensSystemSettings = true;
                r.controller->openSystemSettings();
            },
            false, false},
        {"repair that cannot open the settings",
            [&](RecordedController& r) {
                // The reset still works here, so only the last step of the repair fails, and that
                // does not count as a failed repair.
                r.provider->opensSystemSettings = false;
                r.controller->repairAccess();
            },
            false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller and fake for each row, so flags and switched-off answers do not leak
        // into the next one.
        RecordedController recorded;
        c.steps(recorded);
        EXPECT_EQ(recorded.controller->couldNotRepairAccess(), c.couldNotRepair);
        EXPECT_EQ(recorded.controller->couldNotOpenSystemSettings(), c.couldNotOpen);
    }
}

TEST(AccessibilityPermissionControllerTest, AFailedRepairLeavesTheStatusAlone)
{
    // The status must be authorized from construction on, otherwise a wrongly published
    // notAuthorized would go unnoticed.
    RecordedController recorded([](auto& provider) {
        provider.trusted = true;
        provider.resetSucceeds = false;
    });
    recorded.controller->repairAccess();
    // The failed reset ends the repair before it publishes notAuthorized or asks for access, so
    // the status read at construction stands.
    EXPECT_EQ(recorded.controller->status(), AccessibilityPermissionStatus::authorized);
    EXPECT_FALSE(recorded.log.contains(QStringLiteral("requestAccess")));
}
