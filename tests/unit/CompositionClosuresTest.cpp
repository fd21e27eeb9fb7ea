/*
 * Checks the small functions that decide whether a feature needing the accessibility permission
 * may go ahead. One answers from the controller's last reading, another takes a new reading first,
 * and the gate also takes one and shows the prompt when the permission is missing. A log shared by
 * the fakes records readings and prompt windows in order, so the tests can tell a remembered
 * answer from a new one.
 */
#include "App/CompositionClosures.h"

#include "Services/Accessibility/AccessibilityPermissionController.h"
#include "Services/Accessibility/AccessibilityPermissionPromptController.h"
#include "fakes/FakeAccessibilityTrustProvider.h"
#include "fakes/FakePermissionPromptWindowFactory.h"

#include <gtest/gtest.h>

using namespace lumaro;

TEST(CompositionClosures, MayUseAccessibilityKeepsTheLastReadWhileCanUseFocusReadsAgain)
{
    QStringList log;
    auto provider = std::make_unique<FakeAccessibilityTrustProvider>(log);
    // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
    // reference stays usable while the controller lives.
    FakeAccessibilityTrustProvider& trust = *provider;
    AccessibilityPermissionController controller(std::move(provider), std::nullopt);
    ASSERT_FALSE(compositionClosures::mayUseAccessibility(controller));

    // The user grants the permission in the system settings.
    trust.trusted = true;
    // Discards the readings made so far, so that the next check sees only what mayUseAccessibility
    // causes.
    log.clear();
    EXPECT_FALSE(compositionClosures::mayUseAccessibility(controller));
    EXPECT_FALSE(log.contains(QStringLiteral("readTrust")));

    EXPECT_TRUE(compositionClosures::canUseActiveWindowFocus(controller));
    EXPECT_TRUE(log.contains(QStringLiteral("readTrust")));
    // The reading made by canUseActiveWindowFocus was stored, so the remembered answer has changed
    // too.
    EXPECT_TRUE(compositionClosures::mayUseAccessibility(controller));

    trust.trusted = false;
    EXPECT_FALSE(compositionClosures::canUseActiveWindowFocus(controller));
}

// Only the system's word that the permission is missing holds a command back and asks the user for it; a
// system that does not answer lets the command run and meet its real outcome.
TEST(CompositionClosures, OnlyAMissingPermissionHoldsAWindowCommandBackWithThePrompt)
{
    const struct {
        const char* name;
        std::optional<bool> trusted;
        bool runs;
        // A missing permission is read twice, then a window is made and shown; "dark" comes from
        // the appearance callback given to the prompt below. An empty optional stands for no
        // answer and passes after a single reading.
        QStringList expected;
    } cases[] = {
        {"granted", true, true, {"readTrust"}},
        {"missing", false, false, {"readTrust", "readTrust", "make 1 dark", "show 1"}},
        {"not answered", std::nullopt, true, {"readTrust"}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        QStringList log;
        std::vector<FakePermissionPromptWindowFactory::Buttons> buttons;
        auto provider = std::make_unique<FakeAccessibilityTrustProvider>(log);
        provider->trusted = item.trusted;
        AccessibilityPermissionController permission(std::move(provider), std::nullopt);
        AccessibilityPermissionPromptController prompt(
            permission, [] { return AppearanceMode::dark; },
            std::make_unique<FakePermissionPromptWindowFactory>(log, buttons));
        log.clear();

        EXPECT_EQ(compositionClosures::passesPermissionGate(permission, prompt), item.runs);
        // Compared before canUseActiveWindowFocus runs, because that call adds another reading to
        // the log.
        EXPECT_EQ(log, item.expected);
        EXPECT_EQ(compositionClosures::mayUseAccessibility(permission), item.runs);
        EXPECT_EQ(compositionClosures::canUseActiveWindowFocus(permission), item.runs);
    }
}
