#include "App/CompositionClosures.h"

#include "Services/Accessibility/AccessibilityPermissionController.h"
#include "fakes/FakeAccessibilityTrustProvider.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lumaro;

namespace {

DisplayInfo display(std::uint32_t id, Rect frame)
{
    DisplayInfo info;
    info.displayID = id;
    info.frame = frame;
    return info;
}

}  // namespace

TEST(CompositionClosures, ThePointerDisplayIsTheFirstWhoseFrameHoldsThePointWithItsMinimumEdges)
{
    const std::vector<DisplayInfo> displays = {
        display(1, {0, 0, 1920, 1080}),
        display(2, {1920, 56, 1280, 1024}),
        // Mirrors the first: the first in list order wins.
        display(3, {0, 0, 1920, 1080}),
    };
    struct Case {
        Point point;
        std::optional<std::uint32_t> displayID;
    };
    const Case cases[] = {
        {{0, 0}, 1},
        {{1919.5, 1079.5}, 1},
        // The shared edge belongs to the display whose minimum edge it is.
        {{1920, 500}, 2},
        {{3199.9, 1079.9}, 2},
        {{3200, 500}, std::nullopt},
        {{1000, 1080}, std::nullopt},
        {{2000, 40}, std::nullopt},
        {{-1, 10}, std::nullopt},
        {{NAN, NAN}, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.point.x << ", " << test.point.y);
        const std::optional<DisplayInfo> found = compositionClosures::displayContaining(displays, test.point);
        EXPECT_EQ(found ? std::optional(found->displayID) : std::nullopt, test.displayID);
    }
    EXPECT_EQ(compositionClosures::displayContaining({}, {0, 0}), std::nullopt);
}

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
