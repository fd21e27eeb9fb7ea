#pragma once

#include "Services/Accessibility/AccessibilityPermissionController.h"
#include "Services/Shortcuts/HotkeyManager.h"
#include "Settings/LaunchAtLoginStatus.h"
#include "Views/SettingsWindow/PreferencesTabSelection.h"
#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace lumaro {

class SettingsSection;
class Localizer;
class PopUpPicker;
class SegmentedPicker;
class SetupStatusRow;
class SymbolLabel;

// The Settings page: whether the permission, the screens and the shortcuts are in order (each with a
// way to the tab that fixes it), launch at login and the two icon switches, the update check, and the
// appearance and language pickers. It keeps nothing of its own: every value is read from the settings
// store and the services whenever one of them publishes, and every change goes through their operations.
class GeneralSettingsView final : public QWidget {
    Q_OBJECT
public:
    GeneralSettingsView(
        const SettingsWindowEnvironment& environment, PlainTabBinding selectedTab, QWidget* parent = nullptr);

    // What one row of the setup status shows and which tab its button opens.
    struct SetupStatus {
        const char* title;
        QString status;
        const char* symbol;
        bool needsAttention;
        const char* buttonTitle;
        QString tab;
    };
    static SetupStatus accessibilityStatus(AccessibilityPermissionStatus status, const Localizer& localizer);
    static SetupStatus screensStatus(std::size_t managed, std::size_t detected, const Localizer& localizer);
    static SetupStatus shortcutsStatus(const HotkeyRegistrationState& state, const Localizer& localizer);
    static QString globalShortcutStatus(const HotkeyRegistrationState& state, const Localizer& localizer);

    // The note under the startup switches.
    struct LaunchAtLoginNote {
        enum class Kind { none, needsApproval, unavailable, error };
        Kind kind = Kind::none;
        QString text;
    };
    static LaunchAtLoginNote launchAtLoginNote(LaunchAtLoginStatus status,
        const std::optional<QString>& unavailableReason, const std::optional<QString>& errorMessage,
        const Localizer& localizer);

    // The note under the switches about the tray icon: how to reach the window without it.
    struct TrayNote {
        enum class Kind { none, noTray, iconOff };
        Kind kind = Kind::none;
        QString text;
    };
    static TrayNote trayNote(bool showsTrayIcon, bool hasTrayHost, const Localizer& localizer);
    // The tray icon switch's help text.
    static QString trayIconHelp(const Localizer& localizer);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Each fills its section with its rows and connects their controls.
    void makeSetupSection();
    void makeStartupSection();
    void makeUpdatesSection();
    void makeAppearanceSection();
    // Shows the state anew whenever the settings, a service, the language or the appearance publishes.
    void showStateOnChanges();
    void showState();
    // Asks again whether a tray runs: it may have started or stopped since.
    void showTrayNote();

    SettingsWindowEnvironment m_environment;
    PlainTabBinding m_selectedTab;
    SettingsSection* m_setupSection;
    SettingsSection* m_startupSection;
    SettingsSection* m_updatesSection;
    SettingsSection* m_appearanceSection;
    std::array<SetupStatusRow*, 3> m_setupRows;
    QCheckBox* m_launchAtLogin;
    QCheckBox* m_hideDockIcon;
    QCheckBox* m_showMenuBarIcon;
    SymbolLabel* m_launchAtLoginNote;
    SymbolLabel* m_trayNote;
    QPushButton* m_openLoginItems;
    QLabel* m_updatesTitle;
    QLabel* m_updatesDescription;
    QPushButton* m_checkForUpdates;
    SegmentedPicker* m_appearance;
    QLabel* m_languageTitle;
    PopUpPicker* m_language;
};

}  // namespace lumaro
