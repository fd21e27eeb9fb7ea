/*
 * Checks that an outcome gives its payload through the accessor of its own case, and that equality
 * of outcomes and results takes in the payload, the point and the moved flag.
 */
#include "Models/ActiveWindowFocusResult.h"

#include <gtest/gtest.h>

using namespace lumaro;

TEST(ActiveWindowFocusOutcomeTest, PayloadBelongsToItsCaseAndTakesPartInEquality)
{
    using Outcome = ActiveWindowFocusOutcome;
    const Outcome restored = Outcome::restoredToCursorDisplay(ActiveWindowFocusLanding::windowCenter);
    EXPECT_EQ(restored.landing(), ActiveWindowFocusLanding::windowCenter);
    // The accessor of another case is empty, so it can be used as a condition to tell the cases
    // apart.
    EXPECT_FALSE(restored.failure());
    EXPECT_NE(restored, Outcome::restoredToCursorDisplay(ActiveWindowFocusLanding::focusedElement));

    const Outcome failed = Outcome::failed(ActiveWindowFocusFailure::accessibilityQueryFailed);
    EXPECT_EQ(failed.failure(), ActiveWindowFocusFailure::accessibilityQueryFailed);
    EXPECT_FALSE(failed.landing());
    EXPECT_NE(failed, Outcome::failed(ActiveWindowFocusFailure::cursorMoveFailed));

    EXPECT_NE(Outcome::focusedElement(), Outcome::windowCenterFallback());
    EXPECT_EQ(Outcome::cursorUnchanged(), Outcome::cursorUnchanged());
}

TEST(ActiveWindowFocusResultTest, ComparesOptionalPointsMemberWise)
{
    const auto outcome = ActiveWindowFocusOutcome::failed(ActiveWindowFocusFailure::cursorMoveFailed);
    const ActiveWindowFocusResult unmoved {outcome, Point {10, 20}, false};
    EXPECT_EQ(unmoved, (ActiveWindowFocusResult {outcome, Point {10, 20}, false}));
    // Each comparison differs from `unmoved` in one member, so that member alone must make them
    // unequal. A missing point is not the same as a point.
    EXPECT_NE(unmoved, (ActiveWindowFocusResult {outcome, std::nullopt, false}));
    EXPECT_NE(unmoved, (ActiveWindowFocusResult {outcome, Point {10, 20}, true}));
}
