#pragma once

#include "Models/HotkeyCommand.h"
#include "Services/Shortcuts/HotkeyRegistering.h"
#include "Settings/AppFinderSettings.h"
#include "Settings/HotkeySettings.h"
#include "Settings/WindowControlSettings.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumaro {

class SettingsStore;

// The outcome of the last registration of the shortcut set.
struct HotkeyRegistrationState {
    std::vector<HotkeyCommand> registeredCommands;
    std::vector<HotkeyRegistrationFailure> failures;

    // Both lists empty: the state before the first registration.
    static HotkeyRegistrationState inactive() { return {}; }

    // The one-line status, composed in English; the Cursor & Apps page translates it only where the whole
    // text has a translation.
    QString message() const;
    // The first failure of the command; failures without a command match none.
    std::optional<HotkeyRegistrationFailure> failure(const HotkeyCommand& command) const;

    friend bool operator==(const HotkeyRegistrationState&, const HotkeyRegistrationState&) = default;
};

// Owns every global shortcut: derives the shortcut set from the settings and the managed screen
// numbers, registers it once started and again whenever any of them really changes, publishes the
// outcome, and hands each fired or menu-sent command to the command handler.
class HotkeyManager final : public QObject {
    Q_OBJECT

public:
    using CommandHandler = std::function<void(const HotkeyCommand&)>;
    // The managed screen numbers in ascending order, as the screen manager gives them now.
    using ScreenIndicesSource = std::function<std::vector<int>()>;

    HotkeyManager(SettingsStore& settingsStore, ScreenIndicesSource managedScreenIndices,
        std::unique_ptr<HotkeyRegistering> registrar, CommandHandler commandHandler,
        QObject* parent = nullptr);

    const HotkeyRegistrationState& registrationState() const { return m_registrationState; }
    const std::vector<int>& currentScreenIndices() const { return m_currentScreenIndices; }

    // The commands a pointer-shortcut group's chord drives, as the shortcut page lists them.
    std::vector<HotkeyCommand> commands(HotkeyGroup group) const;
    // The window commands of the shortcut set, in registration order.
    std::vector<HotkeyCommand> windowCommands() const;

    // The first registration, once the application runs; nothing is registered before. Later calls
    // do nothing.
    void start();
    // The single road of every command, from a hot key or from the menu.
    void handle(const HotkeyCommand& command);
    // Takes the chords as current, counts as started and registers the whole set again.
    void retryRegistration(const HotkeySettings& settings);

public slots:
    // Reads the managed screen numbers again; re-registers only when they differ.
    void refreshScreenIndices();

signals:
    void registrationStateChanged(const lumaro::HotkeyRegistrationState& state);

private:
    std::vector<HotkeyCommand> shortcutCommands() const;
    void applyIfStarted();
    void apply();

    QLoggingCategory m_log;
    HotkeyRegistrationState m_registrationState;
    std::unique_ptr<HotkeyRegistering> m_registrar;
    CommandHandler m_commandHandler;
    ScreenIndicesSource m_managedScreenIndices;
    // Copies of the values last received, so a registration never sees a half-updated source.
    HotkeySettings m_currentSettings;
    AppFinderSettings m_currentAppFinderSettings;
    WindowControlSettings m_currentWindowControlSettings;
    std::vector<int> m_currentScreenIndices;
    bool m_hasStarted = false;
};

}  // namespace lumaro
