#include "Views/SettingsWindow/Tour/LumaroQuickTourStep.h"

#include "Settings/SettingsStore.h"
#include "Settings/ShortcutText.h"

namespace lumaro {

int rawValue(LumaroQuickTourStep step)
{
    return static_cast<int>(step);
}

std::optional<LumaroQuickTourStep> quickTourStepFromRawValue(int rawValue)
{
    if (rawValue < 0 || rawValue >= int(allQuickTourSteps.size()))
        return std::nullopt;
    return allQuickTourSteps[std::size_t(rawValue)];
}

const char* titleKey(LumaroQuickTourStep step)
{
    switch (step) {
    case LumaroQuickTourStep::jumpCursor: return QT_TRANSLATE_NOOP("Lumaro", "Jump to a Screen");
    case LumaroQuickTourStep::findApp: return QT_TRANSLATE_NOOP("Lumaro", "Find an App");
    case LumaroQuickTourStep::moveWindow: return QT_TRANSLATE_NOOP("Lumaro", "Move the Active Window");
    case LumaroQuickTourStep::finish: return QT_TRANSLATE_NOOP("Lumaro", "Arrange and Continue");
    }
    return "";
}

const char* detailKey(LumaroQuickTourStep step)
{
    switch (step) {
    case LumaroQuickTourStep::jumpCursor:
        return QT_TRANSLATE_NOOP(
            "Lumaro", "Choose a screen number or direction. The cursor lands there and pulses.");
    case LumaroQuickTourStep::findApp:
        return QT_TRANSLATE_NOOP(
            "Lumaro", "Press an app's first letter. Repeat it or use Up and Down to cycle.");
    case LumaroQuickTourStep::moveWindow:
        return QT_TRANSLATE_NOOP(
            "Lumaro", "Choose a screen number or direction. The active window and focus move together.");
    case LumaroQuickTourStep::finish:
        return QT_TRANSLATE_NOOP(
            "Lumaro", "Tile or maximize the window. Lumaro returns focus to the active window.");
    }
    return "";
}

QString shortcut(LumaroQuickTourStep step, const SettingsStore& settingsStore)
{
    switch (step) {
    case LumaroQuickTourStep::jumpCursor:
        return ShortcutText::chord(
            settingsStore.hotkeySettings().modifiers(HotkeyGroup::screenID), QStringLiteral("2"));
    case LumaroQuickTourStep::findApp:
        return ShortcutText::chord(settingsStore.appFinderSettings().modifiers, QStringLiteral("T"));
    case LumaroQuickTourStep::moveWindow:
        return ShortcutText::chord(settingsStore.appFinderSettings().modifiers, QStringLiteral("2"));
    case LumaroQuickTourStep::finish:
        return ShortcutText::chord(
            settingsStore.windowControlSettings().tilingModifiers, QStringLiteral("→"));
    }
    return {};
}

}  // namespace lumaro
