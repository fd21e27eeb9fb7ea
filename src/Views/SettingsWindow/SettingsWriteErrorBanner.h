#pragma once

#include "Settings/UserDefaults.h"
#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace lumaro {

class Localizer;
class SymbolLabel;

// A line across the top of the settings window while the settings cannot be saved, saying where and
// why, so a change that only lives in memory is never taken for a saved one.
class SettingsWriteErrorBanner final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWriteErrorBanner(
        const SettingsWindowEnvironment& environment, QWidget* parent = nullptr);

    static QString message(const SettingsWriteError& error, const Localizer& localizer);

private:
    void showError();

    SettingsWindowEnvironment m_environment;
    SymbolLabel* m_message;
    QLabel* m_detail;
};

}  // namespace lumaro
