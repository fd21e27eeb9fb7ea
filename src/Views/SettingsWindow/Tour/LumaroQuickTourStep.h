#pragma once

#include <QString>

#include <array>
#include <optional>

namespace lumaro {

class SettingsStore;

// The four workflows the Quick Tour shows, in the order it plays them; the raw value is the step's index.
enum class LumaroQuickTourStep { jumpCursor = 0, findApp = 1, moveWindow = 2, finish = 3 };

inline constexpr std::array<LumaroQuickTourStep, 4> allQuickTourSteps = {LumaroQuickTourStep::jumpCursor,
    LumaroQuickTourStep::findApp, LumaroQuickTourStep::moveWindow, LumaroQuickTourStep::finish};

int rawValue(LumaroQuickTourStep step);
// None outside 0 to 3.
std::optional<LumaroQuickTourStep> quickTourStepFromRawValue(int rawValue);
// Localization keys.
const char* titleKey(LumaroQuickTourStep step);
const char* detailKey(LumaroQuickTourStep step);
// The step's example shortcut from the user's chords ("Ctrl+Super+2"), the same in every language.
QString shortcut(LumaroQuickTourStep step, const SettingsStore& settingsStore);

}  // namespace lumaro
