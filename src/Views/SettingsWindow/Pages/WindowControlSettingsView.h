#pragma once

#include "Models/HotkeyCommand.h"
#include "Settings/WindowControlSettings.h"
#include "Views/SettingsWindow/Pages/AccessibilityPermissionGuideView.h"
#include "Views/SettingsWindow/Pages/WindowControlStatus.h"
#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPalette;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace lumaro {

struct DisplayInfo;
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
    QWidget* makeMoveToScreenRow(
        const DisplayInfo& display, const Localizer& localizer, const QPalette& palette);
    void openGuide();
    WindowControlStatus currentStatus() const;
    // Shows the shared state anew, a section at a time.
    void redraw();
    void showAccessibility(const Localizer& localizer, const QPalette& palette);
    void showMoveWindow(
        const Localizer& localizer, const QPalette& palette, const WindowControlStatus& status);
    void showFindThenMove(
        const Localizer& localizer, const QPalette& palette, const WindowControlStatus& status);
    void showMoveToScreen(const Localizer& localizer, const QPalette& palette);
    void showBetweenScreens(const Localizer& localizer, const WindowControlStatus& status);
    void showTiling(const Localizer& localizer, const QPalette& palette, const WindowControlStatus& status);
    void showWindowState(const Localizer& localizer, const WindowControlStatus& status);
    void showLastAction(const Localizer& localizer, const QPalette& palette);
    void showChip(ShortcutChip* chip, const HotkeyCommand& command, const WindowControlStatus& status);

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
