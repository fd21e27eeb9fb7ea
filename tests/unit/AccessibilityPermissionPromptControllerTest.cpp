/*
 * Plays sequences of present() calls and button presses against
 * AccessibilityPermissionPromptController and compares the log they leave. The permission
 * controller underneath is the real one over a fake provider, while a fake factory logs how each
 * panel is made, shown and dismissed. The factory also hands out each panel's button callbacks, so
 * a test can press the buttons of a panel that is already closing or whose controller is gone.
 */
#include "Services/Accessibility/AccessibilityPermissionPromptController.h"
#include "fakes/FakeAccessibilityTrustProvider.h"
#include "fakes/FakePermissionPromptWindowFactory.h"

#include <gtest/gtest.h>

using namespace lumaro;

namespace {

// A prompt controller whose panels and permission reads all write into one log.
struct Prompt {
    Prompt()
    {
        auto fake = std::make_unique<FakeAccessibilityTrustProvider>(log);
        provider = fake.get();
        permission = std::make_unique<AccessibilityPermissionController>(std::move(fake), std::nullopt);
        // The appearance is passed as a function, so a change made between two steps reaches the
        // next panel that is made.
        controller = std::make_unique<AccessibilityPermissionPromptController>(
            *permission, [this] { return appearance; },
            std::make_unique<FakePermissionPromptWindowFactory>(log, buttons));
        // Drops what construction logged, such as the permission controller's first readTrust.
        log.clear();
    }

    // The order of these members matters. They are destroyed in reverse, so the prompt controller
    // goes before the permission controller it refers to, and both go before the log and the
    // buttons that the fakes write to.
    QStringList log;
    // One entry for each panel made, in order: buttons[0] belongs to the panel logged as 1.
    std::vector<FakePermissionPromptWindowFactory::Buttons> buttons;
    AppearanceMode appearance = AppearanceMode::dark;
    FakeAccessibilityTrustProvider* provider = nullptr;
    std::unique_ptr<AccessibilityPermissionController> permission;
    std::unique_ptr<AccessibilityPermissionPromptController> controller;
};

}  // namespace

TEST(AccessibilityPermissionPromptControllerTest, FollowsEachSequenceOfRequestsAndButtons)
{
    struct Case {
        const char* name;
        std::function<void(Prompt&)> steps;
        QStringList expected;
    };
    // Each present() reads the trust again, and only a clear refusal leads to a panel: granted and
    // unanswered both stop after readTrust. A panel goes at once when present() finds access
    // granted, but fades out when one of its own buttons closes it.
    const Case cases[] = {
        {"presented while granted",
            [](Prompt& p) {
                p.provider->trusted = true;
                p.controller->present();
            },
            {"readTrust"}},
        {"presented while the system does not answer",
            [](Prompt& p) {
                p.provider->trusted = std::nullopt;
                p.controller->present();
            },
            {"readTrust"}},
        {"presented twice keeps one panel and shows it again",
            [](Prompt& p) {
                p.controller->present();
                // The open panel is kept and not made again, so the new appearance leaves no trace
                // in the log.
                p.appearance = AppearanceMode::light;
                p.controller->present();
            },
            {"readTrust", "make 1 dark", "show 1", "readTrust", "show 1"}},
        {"granted while shown closes the panel at once",
            [](Prompt& p) {
                p.controller->present();
                p.provider->trusted = true;
                p.controller->present();
                // Taking the access back shows that a closed panel is not reused: a second one is
                // made.
                p.provider->trusted = false;
                p.controller->present();
            },
            {"readTrust", "make 1 dark", "show 1", "readTrust", "dismiss 1 at once", "readTrust",
                "make 2 dark", "show 2"}},
        {"cancel, then a request during the fade-out",
            [](Prompt& p) {
                p.controller->present();
                p.buttons[0].cancel();
                p.appearance = AppearanceMode::light;
                p.controller->present();
                // Panel 1 is already fading out, so its buttons must do nothing: neither press
                // adds an entry, and the last present() finds panel 2 still open.
                p.buttons[0].cancel();
                p.buttons[0].grantPermission();
                p.controller->present();
            },
            {"readTrust", "make 1 dark", "show 1", "dismiss 1 animated", "readTrust", "make 2 light",
                "show 2", "readTrust", "show 2"}},
        {"grant that the system answers with access",
            [](Prompt& p) {
                p.controller->present();
                p.provider->grantsOnRequest = true;
                p.buttons[0].grantPermission();
            },
            {"readTrust", "make 1 dark", "show 1", "requestAccess", "dismiss 1 animated"}},
        {"grant without access opens the settings",
            [](Prompt& p) {
                p.controller->present();
                p.buttons[0].grantPermission();
            },
            {"readTrust", "make 1 dark", "show 1", "requestAccess", "openSystemSettings",
                "dismiss 1 animated"}},
        {"grant that the system leaves unanswered opens the settings",
            [](Prompt& p) {
                p.controller->present();
                // Set only after present(), because a system that does not answer would have kept
                // the panel from being made.
                p.provider->trusted = std::nullopt;
                p.buttons[0].grantPermission();
            },
            {"readTrust", "make 1 dark", "show 1", "requestAccess", "openSystemSettings",
                "dismiss 1 animated"}},
        {"a second click on grant does nothing",
            [](Prompt& p) {
                p.controller->present();
                p.buttons[0].grantPermission();
                // The first press has already dismissed the panel, so a second request, a second
                // opening of the settings or a second dismissal would show as an extra entry.
                p.buttons[0].grantPermission();
                p.buttons[0].cancel();
            },
            {"readTrust", "make 1 dark", "show 1", "requestAccess", "openSystemSettings",
                "dismiss 1 animated"}},
        {"buttons of a panel closed because access was granted",
            [](Prompt& p) {
                p.controller->present();
                p.provider->trusted = true;
                p.controller->present();
                // The panel was closed without a button press, yet its grant button must be just
                // as dead: no requestAccess follows.
                p.buttons[0].grantPermission();
            },
            {"readTrust", "make 1 dark", "show 1", "readTrust", "dismiss 1 at once"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prompt prompt;
        c.steps(prompt);
        EXPECT_EQ(prompt.log, c.expected);
    }
}

TEST(AccessibilityPermissionPromptControllerTest, ButtonsOfAPanelOutlivingItsControllerDoNothing)
{
    Prompt prompt;
    prompt.controller->present();
    // The copied callbacks outlive the controller here, so they must notice that it is gone before
    // they touch it.
    prompt.controller.reset();
    // Whatever the destruction logged is dropped, so that only the button presses below count.
    prompt.log.clear();

    prompt.buttons[0].grantPermission();
    prompt.buttons[0].cancel();
    EXPECT_TRUE(prompt.log.isEmpty());
}
