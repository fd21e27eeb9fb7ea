#pragma once

#include "Views/SettingsWindow/PreferencesTabSelection.h"
#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QWidget>

class QTabWidget;

namespace lumaro {

// The settings window: five pages in tabs, titled "Lumaro Settings", opening at its smallest size on the tab
// stored in the user defaults. A pick from the tab bar or by Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown or
// Ctrl+PageUp stores the tab (and the workflow page it names); a page switches tabs through its plain
// binding; either way the window follows the stored tab at once. Ctrl+W and Escape close it, and a ring
// marks the control that has the keyboard focus.
class PreferencesView final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize minimumContentSize {760, 470};

    explicit PreferencesView(const SettingsWindowEnvironment& environment, QWidget* parent = nullptr);

    // Shows the tab as the window's own choice rather than the user's pick: the stored tab stays as it is.
    void showTab(const QString& tab);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showTexts();
    void showSymbols();
    void showSelection();
    void tabPicked(int index);
    void makePage(int index);

    SettingsWindowEnvironment m_environment;
    PreferencesTabSelection m_selection;
    QTabWidget* m_tabs;
    // Set while the window itself moves the tab bar, which is no pick.
    bool m_showingSelection = false;
};

}  // namespace lumaro
