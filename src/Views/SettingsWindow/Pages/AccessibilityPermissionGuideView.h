#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace lumaro {

class AccessibilityPermissionController;
class SceneColorScheme;
class SceneLanguage;
class SymbolLabel;

// The sheet that walks the user through turning on the desktop's assistive-technology support: three
// steps, the live state of the permission, and the ways to open the accessibility settings and to check
// again. It keeps nothing of its own: it shows the permission controller anew whenever that publishes,
// and reads it again when shown and whenever the program becomes active.
class AccessibilityPermissionGuideView final : public QDialog {
    Q_OBJECT
public:
    AccessibilityPermissionGuideView(AccessibilityPermissionController& permissionController,
        const SceneLanguage& language, const SceneColorScheme& colorScheme, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeStep(int number, QLabel*& title, QLabel*& detail);
    void checkAgain();
    void redraw();

    AccessibilityPermissionController& m_permissionController;
    const SceneLanguage& m_language;
    const SceneColorScheme& m_colorScheme;
    QLabel* m_symbol;
    QLabel* m_title;
    QLabel* m_subtitle;
    QLabel* m_stepTitles[3];
    QLabel* m_stepDetails[3];
    QLabel* m_stepBadges[3];
    SymbolLabel* m_status;
    SymbolLabel* m_couldNotOpenNotice;
    QPushButton* m_openSettings;
    QPushButton* m_checkAgain;
    QPushButton* m_close;
};

}  // namespace lumaro
