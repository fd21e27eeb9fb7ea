#pragma once

#include "Models/AppearanceMode.h"
#include "Models/DisplayPreference.h"
#include "Settings/AppFinderSettings.h"
#include "Settings/AppLanguage.h"
#include "Settings/HotkeySettings.h"
#include "Settings/UserDefaults.h"
#include "Settings/WindowControlSettings.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <map>

namespace lumaro {

// Display preferences keyed by the decimal display identifier.
using DisplayPreferenceMap = std::map<QString, DisplayPreference>;

// The one settings object: loads every setting with validation and defaults, publishes each one
// through its change signal (emitted on every assignment, equal values included) and writes each
// one back at the moment it is assigned. A failed write is logged once and published through
// writeError until a write succeeds; meanwhile the changes live in memory, and the write is tried again
// with the next change and every retryInterval (a full disk may have room again).
class SettingsStore final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultRetryInterval = std::chrono::seconds(10);

    explicit SettingsStore(UserDefaults& defaults,
        std::chrono::milliseconds retryInterval = defaultRetryInterval, QObject* parent = nullptr);

    AppearanceMode appearance() const { return m_appearance; }
    void setAppearance(AppearanceMode appearance);
    AppLanguage language() const { return m_language; }
    void setLanguage(AppLanguage language);
    const DisplayPreferenceMap& displayPreferences() const { return m_displayPreferences; }
    void setDisplayPreferences(DisplayPreferenceMap preferences);
    const HotkeySettings& hotkeySettings() const { return m_hotkeySettings; }
    const AppFinderSettings& appFinderSettings() const { return m_appFinderSettings; }
    void setAppFinderSettings(AppFinderSettings settings);
    const WindowControlSettings& windowControlSettings() const { return m_windowControlSettings; }
    bool hideDockIcon() const { return m_hideDockIcon; }
    bool showMenuBarIcon() const { return m_showMenuBarIcon; }
    // Why the latest change could not be saved; none while changes are saved.
    const std::optional<SettingsWriteError>& writeError() const { return m_writeError; }
    // Where the settings file that could not be read at start was copied (the settings began from their
    // defaults), until the user has been told once.
    const std::optional<QString>& unreadableFileCopy() const { return m_unreadableFileCopy; }
    void unreadableFileCopyShown() { m_unreadableFileCopy.reset(); }

    // Editing operations; an invalid request does nothing.
    void setHotkeyModifier(HotkeyGroup group, int position, HotkeyModifier modifier);
    void setAppFinderModifierCount(int count);
    void setAppFinderModifier(int position, HotkeyModifier modifier);
    void setWindowMoveFeedbackEnabled(bool enabled);
    void setWindowTilingModifierCount(int count);
    void setWindowTilingModifier(int position, HotkeyModifier modifier);
    void setWindowStateModifierCount(int count, WindowStateShortcut shortcut);
    void setWindowStateModifier(int position, HotkeyModifier modifier, WindowStateShortcut shortcut);
    // The icon that has to come back on changes first, so both icons are never hidden at once.
    void setShowMenuBarIcon(bool show);
    void setHideDockIcon(bool hide);

public slots:
    // Writes the changes a failed write left in memory; does nothing while changes are saved.
    void retryFailedWrite();

signals:
    void appearanceChanged(lumaro::AppearanceMode appearance);
    void languageChanged(lumaro::AppLanguage language);
    void displayPreferencesChanged(const lumaro::DisplayPreferenceMap& preferences);
    void hotkeySettingsChanged(const lumaro::HotkeySettings& settings);
    void appFinderSettingsChanged(const lumaro::AppFinderSettings& settings);
    void windowControlSettingsChanged(const lumaro::WindowControlSettings& settings);
    void hideDockIconChanged(bool hidden);
    void showMenuBarIconChanged(bool shown);
    // Emitted only when the failure changes, its end included.
    void writeErrorChanged(const std::optional<lumaro::SettingsWriteError>& error);

private:
    void loadDisplayPreferences();
    void assignHotkeySettings(HotkeySettings settings);
    void assignWindowControlSettings(WindowControlSettings settings);
    void assignHideDockIcon(bool hide);
    void assignShowMenuBarIcon(bool show);
    // The value read from the key's stored value, or none; a stored value that could not be read is
    // noted, to be kept before the setting is first written.
    template <typename Value> std::optional<Value> readable(const QString& key, std::optional<Value> value);
    void saveJson(const QString& key, const QJsonObject& object);
    // Writes the value once the unreadable value it replaces, if any, is safely kept; until then it is
    // held back.
    void save(const QString& key, const QVariant& value);
    // Keeps the key's unreadable stored value under the next free numbered key ("<key>.unreadable-1",
    // "-2", ...); false while that copy cannot be saved.
    bool keepUnreadableValue(const QString& key);
    void publishWriteError();

    UserDefaults& m_defaults;
    AppearanceMode m_appearance = AppearanceMode::system;
    AppLanguage m_language = AppLanguage::system;
    DisplayPreferenceMap m_displayPreferences;
    // Stored display records that could not be read; written back untouched so one bad record
    // never erases the choices of other displays.
    QJsonObject m_unreadableDisplayPreferences;
    // Stored values this version could not read, by key: a newer version's format or a hand edit. Each
    // is kept under a numbered key before its setting is first written, never simply overwritten.
    std::map<QString, QVariant> m_unreadableValues;
    // Values waiting for the copy of the unreadable value they replace; written once it is saved.
    std::map<QString, QVariant> m_heldBack;
    std::optional<SettingsWriteError> m_writeError;
    std::optional<QString> m_unreadableFileCopy;
    QTimer m_retry;
    HotkeySettings m_hotkeySettings;
    AppFinderSettings m_appFinderSettings;
    WindowControlSettings m_windowControlSettings;
    bool m_hideDockIcon = true;
    bool m_showMenuBarIcon = true;
};

}  // namespace lumaro
