/*
 * Builds spoken names and descriptions by having the localizer fill one translatable pattern with
 * the texts passed in.
 */
#include "Views/SettingsWindow/Controls/AccessibleNames.h"

#include "Platform/Localizer.h"

#include <algorithm>

namespace lumaro {

QString AccessibleNames::chordPosition(const QString& purpose, int position, const Localizer& localizer)
{
    // A chord holds at most three keys.
    static const char* const patterns[] = {QT_TRANSLATE_NOOP("Lumaro", "%@, first key"),
        QT_TRANSLATE_NOOP("Lumaro", "%@, second key"), QT_TRANSLATE_NOOP("Lumaro", "%@, third key")};
    // Positions count from 0, and those outside the patterns are pulled to the nearest one, so 0
    // gives "first key", and 5 gives "third key" instead of reading past the array.
    return localizer.text(patterns[std::clamp(position, 0, 2)], {purpose});
}

QString AccessibleNames::subjectAndState(
    const QString& subject, const QString& state, const Localizer& localizer)
{
    return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%@: %@"), {subject, state});
}

QString AccessibleNames::testJump(const QString& display, const Localizer& localizer)
{
    return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Moves the pointer to %@"), {display});
}

}  // namespace lumaro
