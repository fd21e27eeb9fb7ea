#pragma once

#include "Views/SettingsWindow/PreferencesTabSelection.h"
#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace lumaro {

class LumaroQuickTourView;
class SettingsSection;

// The Start Here page: the Quick Tour and the five things Lumaro does, each with the shortcut that does it
// (from the user's current chords) and a button to the tab where it is set up.
class StartHereSettingsView final : public QWidget {
    Q_OBJECT
public:
    StartHereSettingsView(
        const SettingsWindowEnvironment& environment, PlainTabBinding selectedTab, QWidget* parent = nullptr);

private:
    struct Row {
        const char* title;
        const char* detail;
        const char* buttonTitle;
        QLabel* titleLabel;
        QLabel* detailLabel;
        QLabel* shortcutLabel;
        QPushButton* button;
    };

    QWidget* functionRow(const char* symbol, const char* title, const char* detail, const char* buttonTitle,
        const QString& objectName, std::function<void()> action);
    void showTexts();

    const SettingsStore& m_settingsStore;
    const SceneLanguage& m_language;
    PlainTabBinding m_selectedTab;
    SettingsSection* m_tourSection;
    SettingsSection* m_functionsSection;
    LumaroQuickTourView* m_tour;
    std::vector<Row> m_rows;
};

}  // namespace lumaro
