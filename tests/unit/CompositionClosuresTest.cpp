#include "App/CompositionClosures.h"

#include "Services/Accessibility/AccessibilityPermissionController.h"
#include "fakes/FakeAccessibilityTrustProvider.h"

#include <gtest/gtest.h>

using namespace lumaro;

TEST(CompositionClosures, IsAuthorizedKeepsTheLastReadWhileCanUseFocusReadsAgain)
{
    QStringList log;
    auto provider = std::make_unique<FakeAccessibilityTrustProvider>(log);
    FakeAccessibilityTrustProvider& trust = *provider;
    AccessibilityPermissionController controller(std::move(provider), std::nullopt);
    ASSERT_FALSE(compositionClosures::isAuthorized(controller));

    // The user grants the permission in the system settings.
    trust.trusted = true;
    log.clear();
    EXPECT_FALSE(compositionClosures::isAuthorized(controller));
    EXPECT_FALSE(log.contains(QStringLiteral("readTrust")));

    EXPECT_TRUE(compositionClosures::canUseActiveWindowFocus(controller));
    EXPECT_TRUE(log.contains(QStringLiteral("readTrust")));
    EXPECT_TRUE(compositionClosures::isAuthorized(controller));

    trust.trusted = false;
    EXPECT_FALSE(compositionClosures::canUseActiveWindowFocus(controller));
}
