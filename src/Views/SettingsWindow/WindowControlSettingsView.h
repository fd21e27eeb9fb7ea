#pragma once

#include "Models/HotkeyCommand.h"
#include "Services/Accessibility/AccessibilityPermissionController.h"
#include "Services/Shortcuts/HotkeyManager.h"
#include "Settings/WindowControlSettings.h"
#include "Views/SettingsWindow/AccessibilityPermissionGuideView.h"
#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace lumaro {

class Localizer;
class ModifierPicker;
class SegmentedPicker;
class SettingsSection;
class ShortcutChip;
class SymbolLabel;
class ToggleSwitch;
class WarningLabel;

// The whole Windows page: whether assistive technology support is on, with the ways to turn it on;
// how the window shortcuts registered; the move-feedback switch; every window shortcut as keys with
// its refusal marked, with the tiling and window-state chords to edit; and the last window action. It
// keeps nothing but whether its guide sheet is open: it shows the shared objects anew whenever one
// publishes, and reads the permission again when shown, when the program becomes active and on
// "Check Again".
class WindowControlSettingsView final : public QWidget {
    Q_OBJECT
public:
    explicit WindowControlSettingsView(
        const SettingsWindowEnvironment& environment, QWidget* parent = nullptr);

    struct Status {
        QString text;
        QString symbol;
        bool warns = false;
        friend bool operator==(const Status&, const Status&) = default;
    };

    // The window-shortcut status. A registration failure wins over the missing permission: shortcuts
    // that could not be installed are never reported as merely waiting for the permission.
    static Status registrationStatus(const HotkeyRegistrationState& state,
        const std::vector<HotkeyCommand>& windowCommands, AccessibilityPermissionStatus permission,
        bool screenReaderConflict, const Localizer& localizer);
    // The warning under the switch, if any.
    static std::optional<QString> registrationWarning(const HotkeyRegistrationState& state,
        const std::vector<HotkeyCommand>& windowCommands, const Localizer& localizer);
    // The screen numbers the move shortcuts reach ("1-3", "1", "1-N" with none).
    static QString targetRange(const std::vector<int>& managedScreenIndices);
    // The keys of a window command: the chord it uses, then its key ("⌃⌥←").
    static QString shortcutText(const ModifierChord& appFinderChord, const WindowControlSettings& settings,
        const HotkeyCommand& command);
    // Whether a chord holds both Control and Option, the screen reader's own keys.
    static bool holdsScreenReaderKeys(const ModifierChord& chord);

    AccessibilityPermissionGuideView* accessibilityGuide() const { return m_guide; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct WindowStateRow {
        WindowStateShortcut shortcut;
        QLabel* title;
        SegmentedPicker* count;
        std::array<ModifierPicker*, 3> pickers;
        ShortcutChip* chip;
    };
    struct TileCell {
        ScreenDirection direction;
        QLabel* title;
        ShortcutChip* chip;
    };

    QWidget* makeAccessibilityRows();
    QWidget* makeMoveWindowRows();
    QWidget* makeFindThenMoveRows();
    QWidget* makeBetweenScreensRows();
    QWidget* makeTilingRows();
    QWidget* makeWindowStateRow(WindowStateShortcut shortcut);
    QWidget* makeTileCell(ScreenDirection direction);
    void showChip(ShortcutChip* chip, const HotkeyCommand& command);
    void showMoveToScreenRows();
    void openGuide();
    void redraw();

    const SettingsWindowEnvironment& m_environment;
    SettingsSection* m_accessibility;
    SettingsSection* m_moveWindow;
    SettingsSection* m_findThenMove;
    SettingsSection* m_moveToScreen;
    SettingsSection* m_betweenScreens;
    SettingsSection* m_tiling;
    SettingsSection* m_windowState;
    SettingsSection* m_lastAction;
    QLabel* m_statusTitle = nullptr;
    SymbolLabel* m_permission = nullptr;
    QPushButton* m_allow = nullptr;
    QPushButton* m_openSettings = nullptr;
    QToolButton* m_checkAgain = nullptr;
    SymbolLabel* m_couldNotOpenNotice = nullptr;
    SymbolLabel* m_registrationStatus = nullptr;
    QLabel* m_feedbackTitle = nullptr;
    ToggleSwitch* m_feedback = nullptr;
    WarningLabel* m_registrationWarning = nullptr;
    QLabel* m_moveWindowTitle = nullptr;
    QLabel* m_moveWindowKeys = nullptr;
    QLabel* m_findThenMoveDetail = nullptr;
    WarningLabel* m_findThenMoveWarning = nullptr;
    QVBoxLayout* m_moveToScreenRows = nullptr;
    std::array<QLabel*, 2> m_betweenTitles {};
    std::array<std::array<ShortcutChip*, 2>, 2> m_betweenChips {};
    QLabel* m_tilingShortcutsTitle = nullptr;
    QLabel* m_tilingKeys = nullptr;
    QLabel* m_tilingModifiersTitle = nullptr;
    SegmentedPicker* m_tilingCount = nullptr;
    std::array<ModifierPicker*, 3> m_tilingPickers {};
    std::vector<TileCell> m_tileCells;
    WarningLabel* m_tilingWarning = nullptr;
    std::vector<WindowStateRow> m_windowStateRows;
    SymbolLabel* m_lastResult = nullptr;
    QPointer<AccessibilityPermissionGuideView> m_guide;
};

}  // namespace lumaro
