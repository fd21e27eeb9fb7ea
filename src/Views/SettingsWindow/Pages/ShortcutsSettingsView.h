#pragma once

#include "Models/HotkeyCommand.h"
#include "Services/Shortcuts/HotkeyManager.h"
#include "Settings/HotkeySettings.h"
#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace lumaro {

class Localizer;
class ModifierPicker;
class SegmentedPicker;
class SettingsSection;
class ShortcutChip;
class SymbolLabel;

// The Cursor & Apps page: the chords of the three pointer-shortcut groups, each shortcut with the outcome
// of its registration, an explanation and a retry for every refused one, and the App Finder's chord with
// the state of its 26 letter shortcuts. It keeps nothing of its own: it shows the settings store and the
// shortcut manager anew whenever either publishes, and changes chords only through the store.
class ShortcutsSettingsView final : public QWidget {
    Q_OBJECT
public:
    explicit ShortcutsSettingsView(const SettingsWindowEnvironment& environment, QWidget* parent = nullptr);

    // A status line: its text, symbol and whether it warns.
    struct Status {
        QString text;
        QString symbol;
        bool warns = false;
        friend bool operator==(const Status&, const Status&) = default;
    };

    // The keys of a pointer command: its group's chord, then its key ("Ctrl+Super+3").
    static QString shortcutText(
        const HotkeySettings& settings, const HotkeyCommand& command, const Localizer& localizer);
    // Why a pointer shortcut was refused.
    static QString failureMessage(const HotkeySettings& settings, const HotkeyCommand& command,
        const HotkeyRegistrationFailure& failure, const Localizer& localizer);
    // Whether the refusal is one the desktop's keyboard settings can lift: another program holds the key.
    static bool blamesAnotherProgram(const HotkeyRegistrationFailure& failure);
    // The header's status: the shortcut manager's message, warning on any failure at all.
    static Status registrationStatus(const HotkeyRegistrationState& state, const Localizer& localizer);
    // The state of the App Finder's letter shortcuts.
    static Status appFinderStatus(const HotkeyRegistrationState& state, const Localizer& localizer);
    // Whether a chord of exactly these two modifiers collides with the screen reader's keys.
    static bool collidesWithScreenReader(const ModifierChord& chord);

private:
    struct GroupBlock {
        HotkeyGroup group;
        QLabel* title;
        QLabel* plus;
        std::array<ModifierPicker*, 2> pickers;
        QWidget* chips;
        SymbolLabel* screenReaderWarning;
        QVBoxLayout* failureRows;
    };

    QWidget* makeGroupBlock(HotkeyGroup group);
    QWidget* makeAppFinderRows();
    void showGroup(GroupBlock& block);
    QWidget* makeFailureRow(const HotkeyCommand& command, const HotkeyRegistrationFailure& failure);
    void redraw();

    const SettingsWindowEnvironment& m_environment;
    SettingsSection* m_moveCursor;
    SettingsSection* m_findApp;
    SymbolLabel* m_registrationStatus;
    std::vector<GroupBlock> m_groups;
    QLabel* m_modifiersTitle;
    SegmentedPicker* m_modifierCount;
    std::array<ModifierPicker*, 3> m_appFinderPickers;
    QLabel* m_chordPreview;
    QLabel* m_explanation;
    SymbolLabel* m_appFinderStatus;
};

}  // namespace lumaro
