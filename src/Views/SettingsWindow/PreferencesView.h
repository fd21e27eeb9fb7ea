#pragma once

#include "Views/SettingsWindow/PreferencesTabSelection.h"
#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QWidget>

class QTabWidget;

namespace lumaro {

// The settings window: five pages in tabs at a fixed size, titled "Lumaro Settings", opening on the tab
// stored in the user defaults. A pick from the tab bar stores the tab (and the workflow page it names);
// a page switches tabs through its plain binding; either way the window follows the stored tab at once.
class PreferencesView final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize contentSize {760, 470};

    explicit PreferencesView(const SettingsWindowEnvironment& environment, QWidget* parent = nullptr);

private:
    void showTexts();
    void showSymbols();
    void showSelection();
    void tabPicked(int index);

    SettingsWindowEnvironment m_environment;
    PreferencesTabSelection m_selection;
    QTabWidget* m_tabs;
    // Set while the window itself moves the tab bar to the stored tab, which is no pick.
    bool m_showingSelection = false;
};

}  // namespace lumaro
