#pragma once

#include <QString>

namespace lumaro {

class Localizer;

// The names and descriptions the settings pages give their controls for assistive technologies where the
// visible text alone would leave two controls alike. Each takes texts already in the page's language.
namespace AccessibleNames {

// A modifier picker by what it is for and its place in the chord: "Screen ID, first key".
QString chordPosition(const QString& purpose, int position, const Localizer& localizer);
// A button by what it is about and how that stands: "Accessibility: Allowed".
QString subjectAndState(const QString& subject, const QString& state, const Localizer& localizer);
// What a display's Test Jump button does: "Moves the pointer to DUMMY0".
QString testJump(const QString& display, const Localizer& localizer);

}  // namespace AccessibleNames

}  // namespace lumaro
