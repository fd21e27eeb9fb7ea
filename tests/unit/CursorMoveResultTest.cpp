/*
 * Checks that two move results are equal only when they are the same case with the same payload,
 * by changing one thing at a time: a coordinate, the number, or the case itself.
 */
#include "Models/CursorMoveResult.h"

#include <gtest/gtest.h>

using namespace lumaro;

TEST(CursorMoveResultTest, EqualityComparesCaseAndPayload)
{
    const CursorMoveResult moved = cursor_move::Moved {5, 2, {10, 20}};
    EXPECT_EQ(moved, CursorMoveResult(cursor_move::Moved {5, 2, {10, 20}}));
    EXPECT_NE(moved, CursorMoveResult(cursor_move::Moved {5, 2, {10, 21}}));
    EXPECT_NE(moved, CursorMoveResult(cursor_move::Moved {5, 2, {11, 20}}));
    EXPECT_NE(moved, CursorMoveResult(cursor_move::Moved {5, std::nullopt, {10, 20}}));
    EXPECT_NE(moved, CursorMoveResult(cursor_move::Focusing {5, 2}));

    EXPECT_NE(CursorMoveResult(cursor_move::ScreenUnavailable {3}),
        CursorMoveResult(cursor_move::ScreenUnavailable {4}));
    // Both carry the same 5, so only the kind of result tells them apart.
    EXPECT_NE(CursorMoveResult(cursor_move::PermissionRequired {5}),
        CursorMoveResult(cursor_move::MovementFailed {5}));
    EXPECT_EQ(CursorMoveResult(cursor_move::SingleManagedDisplay {}),
        CursorMoveResult(cursor_move::SingleManagedDisplay {}));
}
