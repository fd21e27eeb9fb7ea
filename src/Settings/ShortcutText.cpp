/*
 * Builds display text for shortcuts from stateless static functions. chord joins the modifier
 * names and a key text, and command and numbersOrArrows both go through it, so the "+" format is
 * decided in one place.
 */
#include "Settings/ShortcutText.h"

#include "Platform/Localizer.h"

namespace lumaro {

QString ShortcutText::keyName(HotkeyModifier modifier)
{
    switch (modifier) {
    case HotkeyModifier::control: return QStringLiteral("Ctrl");
    case HotkeyModifier::option: return QStringLiteral("Alt");
    case HotkeyModifier::shift: return QStringLiteral("Shift");
    case HotkeyModifier::command: return QStringLiteral("Super");
    }
    // Reached only by a value outside the four enumerators; chord would then add a bare "+".
    return {};
}

QString ShortcutText::chord(const ModifierChord& chord, const QString& key)
{
    QString text;
    for (HotkeyModifier modifier : chord)
        text += keyName(modifier) + u'+';
    return text + key;
}

QString ShortcutText::key(const HotkeyCommand& command, const Localizer& localizer)
{
    switch (command.kind()) {
    case HotkeyCommand::Kind::showOverlay: return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Space"));
    case HotkeyCommand::Kind::findCursor: return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Return"));
    // Other commands show their own trigger symbol, which is not passed through the localizer.
    default: return command.triggerSymbol();
    }
}

QString ShortcutText::command(
    const ModifierChord& chord, const HotkeyCommand& command, const Localizer& localizer)
{
    return ShortcutText::chord(chord, key(command, localizer));
}

QString ShortcutText::numbersOrArrows(
    const ModifierChord& chord, const QString& range, const Localizer& localizer)
{
    // The chord is formatted first and then fills the placeholder: {control, command} with "1–3"
    // gives "Ctrl+Super+1–3 / arrows" before translation.
    return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%@ / arrows"), {ShortcutText::chord(chord, range)});
}

}  // namespace lumaro
