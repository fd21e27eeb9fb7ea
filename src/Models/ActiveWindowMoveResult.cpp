#include "Models/ActiveWindowMoveResult.h"

namespace lumaro {

namespace {

// Only spaces and tabs are trimmed; any other character of the name stays.
QString trimmedSpacesAndTabs(const QString& text)
{
    const auto isBlank = [](QChar character) { return character == u' ' || character == u'\t'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

// A window named by its application, or the word for a window when there is no name.
QVariant subjectOf(const std::optional<QString>& applicationName, bool trimmed)
{
    if (!applicationName)
        return LocalizableText::argument({QT_TRANSLATE_NOOP("Lumaro", "Window"), {}});
    return trimmed ? trimmedSpacesAndTabs(*applicationName) : *applicationName;
}

const char* tiledKey(ScreenDirection direction)
{
    switch (direction) {
    case ScreenDirection::left: return QT_TRANSLATE_NOOP("Lumaro", "Tiled %@ to left half");
    case ScreenDirection::right: return QT_TRANSLATE_NOOP("Lumaro", "Tiled %@ to right half");
    case ScreenDirection::up: return QT_TRANSLATE_NOOP("Lumaro", "Tiled %@ to top half");
    case ScreenDirection::down: return QT_TRANSLATE_NOOP("Lumaro", "Tiled %@ to bottom half");
    }
    return "";
}

LocalizableText movedText(const ActiveWindowMovePlacement& placement,
    const std::optional<QString>& applicationName, int screenIndex)
{
    switch (placement.kind()) {
    case ActiveWindowMovePlacement::Kind::screen:
        return {QT_TRANSLATE_NOOP("Lumaro", "Moved %@ to Screen %lld"),
            {subjectOf(applicationName, false), qlonglong(screenIndex)}};
    case ActiveWindowMovePlacement::Kind::tile:
        return {tiledKey(*placement.direction()), {subjectOf(applicationName, false)}};
    case ActiveWindowMovePlacement::Kind::maximize:
        return {QT_TRANSLATE_NOOP("Lumaro", "Maximized %@"), {subjectOf(applicationName, true)}};
    case ActiveWindowMovePlacement::Kind::minimize:
        return {QT_TRANSLATE_NOOP("Lumaro", "Minimized %@"), {subjectOf(applicationName, true)}};
    }
    return {};
}

LocalizableText resizeNotSupportedText(const ActiveWindowMovePlacement& placement, int screenIndex)
{
    switch (placement.kind()) {
    case ActiveWindowMovePlacement::Kind::screen:
        return {
            QT_TRANSLATE_NOOP("Lumaro", "The window does not fit on Screen %lld"), {qlonglong(screenIndex)}};
    case ActiveWindowMovePlacement::Kind::tile:
        return {
            QT_TRANSLATE_NOOP("Lumaro", "The active window does not support this half-screen layout"), {}};
    case ActiveWindowMovePlacement::Kind::maximize:
        return {QT_TRANSLATE_NOOP("Lumaro", "The active window does not support this maximize layout"), {}};
    case ActiveWindowMovePlacement::Kind::minimize:
        return {QT_TRANSLATE_NOOP("Lumaro", "The active window cannot be minimized"), {}};
    }
    return {};
}

LocalizableText failureText(
    ActiveWindowMoveFailure failure, const ActiveWindowMovePlacement& placement, int screenIndex)
{
    switch (failure) {
    case ActiveWindowMoveFailure::noActiveApplication:
        return {QT_TRANSLATE_NOOP("Lumaro", "No active app to move"), {}};
    case ActiveWindowMoveFailure::noWindow:
        return {QT_TRANSLATE_NOOP("Lumaro", "The active app has no movable window"), {}};
    case ActiveWindowMoveFailure::fullScreenWindow:
        return {QT_TRANSLATE_NOOP("Lumaro", "Exit full screen before moving this window"), {}};
    case ActiveWindowMoveFailure::minimizedWindow:
        return {QT_TRANSLATE_NOOP("Lumaro", "Restore the minimized window before moving it"), {}};
    case ActiveWindowMoveFailure::positionNotSettable:
        return {QT_TRANSLATE_NOOP("Lumaro", "The active window cannot be moved"), {}};
    case ActiveWindowMoveFailure::resizeNotSupported: return resizeNotSupportedText(placement, screenIndex);
    case ActiveWindowMoveFailure::minimizeNotSupported:
        return {QT_TRANSLATE_NOOP("Lumaro", "The active window cannot be minimized"), {}};
    case ActiveWindowMoveFailure::windowFrameUnavailable:
        return {QT_TRANSLATE_NOOP("Lumaro", "The active window frame is unavailable"), {}};
    case ActiveWindowMoveFailure::accessibilityTimedOut:
        return {QT_TRANSLATE_NOOP("Lumaro", "The active app did not respond"), {}};
    case ActiveWindowMoveFailure::accessibilityWriteFailed:
        return {QT_TRANSLATE_NOOP("Lumaro", "The active window could not be moved"), {}};
    case ActiveWindowMoveFailure::layoutDidNotConverge:
        if (placement.kind() == ActiveWindowMovePlacement::Kind::maximize)
            return {
                QT_TRANSLATE_NOOP("Lumaro", "The active window did not settle into the maximize layout"), {}};
        return {
            QT_TRANSLATE_NOOP("Lumaro", "The active window did not settle into this half-screen layout"), {}};
    }
    return {};
}

}  // namespace

LocalizableText ActiveWindowMoveResult::feedbackText() const
{
    switch (outcome.kind()) {
    case ActiveWindowMoveOutcome::Kind::moved: {
        LocalizableText text = movedText(placement, applicationName, targetScreenIndex);
        if (!outcome.focus()->cursorMoved)
            return {QT_TRANSLATE_NOOP("Lumaro", "%@; cursor focus unavailable"),
                {LocalizableText::argument(text)}};
        return text;
    }
    case ActiveWindowMoveOutcome::Kind::failed:
        return failureText(*outcome.failure(), placement, targetScreenIndex);
    case ActiveWindowMoveOutcome::Kind::minimized:
        return {QT_TRANSLATE_NOOP("Lumaro", "Minimized %@"), {subjectOf(applicationName, true)}};
    case ActiveWindowMoveOutcome::Kind::permissionRequired:
        return {QT_TRANSLATE_NOOP("Lumaro", "Accessibility permission is required"), {}};
    case ActiveWindowMoveOutcome::Kind::targetDisplayUnavailable:
        return {QT_TRANSLATE_NOOP("Lumaro", "Screen %lld is unavailable"), {qlonglong(targetScreenIndex)}};
    case ActiveWindowMoveOutcome::Kind::adjacentDisplayUnavailable:
        return {QT_TRANSLATE_NOOP("Lumaro", "No other managed screen is available"), {}};
    }
    return {};
}

}  // namespace lumaro
