#pragma once

#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QWidget>

#include <optional>

namespace lumaro {

class Localizer;
class SymbolLabel;

// A line across the top of the settings window, the first time it opens after the settings file could not
// be read: the settings began from their defaults, and the line says where the unreadable file was copied,
// so the user's old settings are not silently taken for lost.
class UnreadableSettingsNotice final : public QWidget {
    Q_OBJECT
public:
    explicit UnreadableSettingsNotice(
        const SettingsWindowEnvironment& environment, QWidget* parent = nullptr);

    static QString message(const QString& copyPath, const Localizer& localizer);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showNotice();

    SettingsWindowEnvironment m_environment;
    // Read once: the window that shows it keeps it while it is open.
    std::optional<QString> m_copyPath;
    SymbolLabel* m_message;
};

}  // namespace lumaro
