/*
 * Turns the result of a window command into one line of English text. The outcome is looked at
 * first; a moved outcome and two of the failures then go by the placement as well, so that the
 * text names the layout that was asked for. The helpers keep no state and build their text from
 * their arguments alone. Optionals are read without a check where the kind guarantees a value:
 * focus for moved, failure for failed, direction for tile.
 */
#include "Models/ActiveWindowMoveResult.h"

namespace lumaro {

namespace {

// Only spaces and tabs are trimmed; any other character of the name stays.
QString trimmedSpacesAndTabs(const QString& text)
{
    const auto isBlank = [](QChar character) { return character == u' ' || character == u'\t'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    // The bounds test comes before at(), which must not be called past the end. A text of blanks
    // alone leaves begin equal to end and gives an empty string; a space, a tab, "Mail" and a
    // space give begin 2, end 6 and a slice of 4 characters.
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

// The application's name followed by a space, or "Window " when there is no name.
QString subjectOf(const std::optional<QString>& applicationName)
{
    // A name that is present but empty still counts as a name, so "Window " stands in only for an
    // absent one.
    return applicationName ? *applicationName + u' ' : QStringLiteral("Window ");
}

// For messages that end with the subject: the separating space goes, along with blanks around the
// name itself, and an absent name gives "Window".
QString trimmedSubjectOf(const std::optional<QString>& applicationName)
{
    return trimmedSpacesAndTabs(subjectOf(applicationName));
}

QString halfName(ScreenDirection direction)
{
    switch (direction) {
    case ScreenDirection::left: return QStringLiteral("left half");
    case ScreenDirection::right: return QStringLiteral("right half");
    case ScreenDirection::up: return QStringLiteral("top half");
    case ScreenDirection::down: return QStringLiteral("bottom half");
    }
    // Reached only by a value outside the enumerators. Without a default case, a compiler that
    // checks switches can point out a direction added later.
    return {};
}

QString movedMessage(const ActiveWindowMovePlacement& placement,
    const std::optional<QString>& applicationName, int screenIndex)
{
    switch (placement.kind()) {
    case ActiveWindowMovePlacement::Kind::screen:
        // The subject brings its own trailing space, as in "Moved Mail to Screen 2". The number is
        // shown as given, with no offset.
        return QStringLiteral("Moved ") + subjectOf(applicationName) + QStringLiteral("to Screen ")
            + QString::number(screenIndex);
    case ActiveWindowMovePlacement::Kind::tile:
        // Only the tile factory sets a direction, so the dereference is valid in this case and
        // would be undefined in the others.
        return QStringLiteral("Tiled ") + subjectOf(applicationName) + QStringLiteral("to ")
            + halfName(*placement.direction());
    case ActiveWindowMovePlacement::Kind::maximize:
        return QStringLiteral("Maximized ") + trimmedSubjectOf(applicationName);
    case ActiveWindowMovePlacement::Kind::minimize:
        return QStringLiteral("Minimized ") + trimmedSubjectOf(applicationName);
    }
    return {};
}

// The screen number matters only for a move to a screen; the other placements ignore it.
QString resizeNotSupportedMessage(const ActiveWindowMovePlacement& placement, int screenIndex)
{
    switch (placement.kind()) {
    case ActiveWindowMovePlacement::Kind::screen:
        return QStringLiteral("The window does not fit on Screen ") + QString::number(screenIndex);
    case ActiveWindowMovePlacement::Kind::tile:
        return QStringLiteral("The active window does not support this half-screen layout");
    case ActiveWindowMovePlacement::Kind::maximize:
        return QStringLiteral("The active window does not support this maximize layout");
    case ActiveWindowMovePlacement::Kind::minimize:
        return QStringLiteral("The active window cannot be minimized");
    }
    return {};
}

// The application's name is not passed in, so no failure text contains it.
QString failureMessage(
    ActiveWindowMoveFailure failure, const ActiveWindowMovePlacement& placement, int screenIndex)
{
    switch (failure) {
    case ActiveWindowMoveFailure::noActiveApplication: return QStringLiteral("No active app to move");
    case ActiveWindowMoveFailure::noWindow: return QStringLiteral("The active app has no movable window");
    case ActiveWindowMoveFailure::fullScreenWindow:
        return QStringLiteral("Exit full screen before moving this window");
    case ActiveWindowMoveFailure::minimizedWindow:
        return QStringLiteral("Restore the minimized window before moving it");
    case ActiveWindowMoveFailure::positionNotSettable:
        return QStringLiteral("The active window cannot be moved");
    case ActiveWindowMoveFailure::resizeNotSupported:
        return resizeNotSupportedMessage(placement, screenIndex);
    case ActiveWindowMoveFailure::minimizeNotSupported:
        return QStringLiteral("The active window cannot be minimized");
    case ActiveWindowMoveFailure::windowFrameUnavailable:
        return QStringLiteral("The active window frame is unavailable");
    case ActiveWindowMoveFailure::accessibilityTimedOut:
        return QStringLiteral("The active app did not respond");
    case ActiveWindowMoveFailure::accessibilityWriteFailed:
        return QStringLiteral("The active window could not be moved");
    // Maximize has its own text; every other placement gets the half-screen one.
    case ActiveWindowMoveFailure::layoutDidNotConverge:
        if (placement.kind() == ActiveWindowMovePlacement::Kind::maximize)
            return QStringLiteral("The active window did not settle into the maximize layout");
        return QStringLiteral("The active window did not settle into this half-screen layout");
    }
    return {};
}

}  // namespace

QString ActiveWindowMoveResult::feedbackMessage() const
{
    switch (outcome.kind()) {
    case ActiveWindowMoveOutcome::Kind::moved: {
        const QString message = movedMessage(placement, applicationName, targetScreenIndex);
        // The window's move is reported as done even when the pointer did not follow. The suffix
        // depends on cursorMoved alone, so an absent cursorPoint and a failed pointer move read
        // the same.
        return outcome.focus()->cursorMoved ? message
                                            : message + QStringLiteral("; cursor focus unavailable");
    }
    case ActiveWindowMoveOutcome::Kind::failed:
        return failureMessage(*outcome.failure(), placement, targetScreenIndex);
    // Goes by the outcome without looking at the placement, and must keep the same wording as the
    // minimize case in movedMessage.
    case ActiveWindowMoveOutcome::Kind::minimized:
        return QStringLiteral("Minimized ") + trimmedSubjectOf(applicationName);
    case ActiveWindowMoveOutcome::Kind::permissionRequired:
        return QStringLiteral("Accessibility permission is required");
    case ActiveWindowMoveOutcome::Kind::targetDisplayUnavailable:
        return QStringLiteral("Screen ") + QString::number(targetScreenIndex)
            + QStringLiteral(" is unavailable");
    case ActiveWindowMoveOutcome::Kind::adjacentDisplayUnavailable:
        return QStringLiteral("No other managed screen is available");
    }
    return {};
}

}  // namespace lumaro
