/*
 * Pins the exact text of ActiveWindowMoveResult::feedbackMessage() with one table of cases. A row
 * holds an application name, a screen number, a placement and an outcome, and the loop builds a
 * result from them and compares the whole string. The shared outcomes at the top differ in whether
 * the pointer moved, which decides if the cursor suffix is added. For a move that succeeded the
 * placement picks the verb; for a failure the outcome picks the sentence, in some cases together
 * with the placement or the screen number.
 */
#include "Models/ActiveWindowMoveResult.h"

#include <gtest/gtest.h>

using namespace lumaro;

namespace move_result_test {

using Placement = ActiveWindowMovePlacement;
using Outcome = ActiveWindowMoveOutcome;
using Failure = ActiveWindowMoveFailure;

namespace {

// The last value says that the pointer moved, so messages built from this outcome end without the
// cursor suffix.
const Outcome movedWithCursor
    = Outcome::moved({ActiveWindowFocusOutcome::focusedElement(), Point {700, 400}, true});
// A point is present here, yet the flag is false and the messages still get "; cursor focus
// unavailable". The flag decides, not the presence of a point.
const Outcome movedWithoutCursor = Outcome::moved(
    {ActiveWindowFocusOutcome::failed(ActiveWindowFocusFailure::cursorMoveFailed), Point {700, 400}, false});
// The focus outcome itself plays no part; only whether the pointer moved.
const Outcome movedWithoutPermission
    = Outcome::moved({ActiveWindowFocusOutcome::permissionRequired(), {}, false});
// Falling back to the window centre still counts as a moved pointer, so the message for this
// outcome has no suffix.
const Outcome movedToWindowCentre
    = Outcome::moved({ActiveWindowFocusOutcome::windowCenterFallback(), Point {1, 1}, true});

// No name at all reads as "Window". An engaged but empty QString() is a different case: it is
// inserted as it is and leaves a double space, as in "Moved  to Screen 1".
const std::optional<QString> noName;
const std::optional<QString> editor = QStringLiteral("Editor");

// The rows are brace-initialised by position, so a change in the order of these fields must be
// repeated in every row.
struct MessageCase {
    std::optional<QString> applicationName;
    // Appears in the text for screen moves and for an unavailable target display; tile, maximize
    // and minimize messages leave it out.
    int screen;
    // Has no effect once the outcome is minimized(): a screen placement with screen 3 still gives
    // "Minimized Editor".
    Placement placement;
    Outcome outcome;
    // Compared character for character, including stray spaces, tabs and newlines. It also labels
    // the row when a check fails.
    QString expected;
};

}  // namespace

TEST(ActiveWindowMoveResultTest, FeedbackMessageForEveryOutcomeAndPlacement)
{
    const Placement screen = Placement::screen();
    const Placement maximize = Placement::maximize();
    const Placement minimize = Placement::minimize();
    const Placement left = Placement::tile(ScreenDirection::left);
    // Names are treated differently by verb. Moved and Tiled insert the name untouched, so "
    // Editor\t" keeps its blanks, while Maximized and Minimized strip spaces and tabs at both ends
    // but keep a newline. The name "50%1 Off%2" guards against chained QString::arg calls, where a
    // later argument would replace the markers inside the name. The resizeNotSupported rows show
    // one failure giving a different sentence for each kind of placement.
    const MessageCase cases[] = {
        {noName, 2, screen, movedWithCursor, "Moved Window to Screen 2"},
        {editor, 2, screen, movedWithoutCursor, "Moved Editor to Screen 2; cursor focus unavailable"},
        {editor, 2, screen, movedWithoutPermission, "Moved Editor to Screen 2; cursor focus unavailable"},
        {QString(), 1, screen, movedWithCursor, "Moved  to Screen 1"},
        {QStringLiteral("  Editor\t"), 2, screen, movedWithCursor, "Moved   Editor\t to Screen 2"},
        {QStringLiteral("50%1 Off%2"), 4, screen, movedWithCursor, "Moved 50%1 Off%2 to Screen 4"},
        {noName, 1, left, movedWithCursor, "Tiled Window to left half"},
        {editor, 1, Placement::tile(ScreenDirection::right), movedToWindowCentre,
            "Tiled Editor to right half"},
        {editor, 1, Placement::tile(ScreenDirection::up), movedWithoutCursor,
            "Tiled Editor to top half; cursor focus unavailable"},
        {editor, 1, Placement::tile(ScreenDirection::down), movedWithCursor, "Tiled Editor to bottom half"},
        {QString(), 1, left, movedWithCursor, "Tiled  to left half"},
        {editor, 1, maximize, movedWithCursor, "Maximized Editor"},
        {QStringLiteral(" \tEditor \t"), 1, maximize, movedWithCursor, "Maximized Editor"},
        {QStringLiteral("Editor\n"), 1, maximize, movedWithCursor, "Maximized Editor\n"},
        {noName, 1, maximize, movedWithoutCursor, "Maximized Window; cursor focus unavailable"},
        {QString(), 1, maximize, movedWithCursor, "Maximized "},
        {editor, 1, minimize, movedWithoutCursor, "Minimized Editor; cursor focus unavailable"},
        {noName, 1, minimize, Outcome::minimized(), "Minimized Window"},
        {QString(), 1, minimize, Outcome::minimized(), "Minimized "},
        {QStringLiteral("\tEditor  "), 1, minimize, Outcome::minimized(), "Minimized Editor"},
        {editor, 3, screen, Outcome::minimized(), "Minimized Editor"},
        {editor, 1, left, Outcome::permissionRequired(), "Accessibility permission is required"},
        {editor, 3, screen, Outcome::targetDisplayUnavailable(), "Screen 3 is unavailable"},
        {editor, 1, screen, Outcome::adjacentDisplayUnavailable(), "No other managed screen is available"},
        {editor, 1, screen, Outcome::failed(Failure::noActiveApplication), "No active app to move"},
        {editor, 1, left, Outcome::failed(Failure::noWindow), "The active app has no movable window"},
        {editor, 1, maximize, Outcome::failed(Failure::fullScreenWindow),
            "Exit full screen before moving this window"},
        {editor, 1, screen, Outcome::failed(Failure::minimizedWindow),
            "Restore the minimized window before moving it"},
        {editor, 1, left, Outcome::failed(Failure::positionNotSettable), "The active window cannot be moved"},
        {editor, 4, screen, Outcome::failed(Failure::resizeNotSupported),
            "The window does not fit on Screen 4"},
        {editor, 4, left, Outcome::failed(Failure::resizeNotSupported),
            "The active window does not support this half-screen layout"},
        {editor, 4, maximize, Outcome::failed(Failure::resizeNotSupported),
            "The active window does not support this maximize layout"},
        {editor, 4, minimize, Outcome::failed(Failure::resizeNotSupported),
            "The active window cannot be minimized"},
        {editor, 1, minimize, Outcome::failed(Failure::minimizeNotSupported),
            "The active window cannot be minimized"},
        {editor, 1, screen, Outcome::failed(Failure::windowFrameUnavailable),
            "The active window frame is unavailable"},
        {editor, 1, left, Outcome::failed(Failure::accessibilityTimedOut), "The active app did not respond"},
        {editor, 1, screen, Outcome::failed(Failure::accessibilityWriteFailed),
            "The active window could not be moved"},
        {editor, 1, maximize, Outcome::failed(Failure::layoutDidNotConverge),
            "The active window did not settle into the maximize layout"},
        {editor, 1, left, Outcome::failed(Failure::layoutDidNotConverge),
            "The active window did not settle into this half-screen layout"},
        {editor, 1, screen, Outcome::failed(Failure::layoutDidNotConverge),
            "The active window did not settle into this half-screen layout"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // The screen comes first here, whereas a table row starts with the name, so the values
        // cannot be copied across in row order.
        const ActiveWindowMoveResult result {c.screen, c.applicationName, c.placement, c.outcome};
        EXPECT_EQ(result.feedbackMessage(), c.expected);
    }
}

}  // namespace move_result_test
