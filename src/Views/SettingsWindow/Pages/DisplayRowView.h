#pragma once

#include "Models/DisplayInfo.h"
#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QLocale;
class QPushButton;

namespace lumaro {

class DisplayNumberBadge;
class SymbolLabel;

// One row of the Screens page for one connected display: its number badge, its editable name, its
// identity and frames, and the pickers for its screen number and landing point with a Test Jump. Every
// change goes straight to the screen manager; the page then hands the row the stored display again.
class DisplayRowView final : public QWidget {
    Q_OBJECT
public:
    DisplayRowView(
        const SettingsWindowEnvironment& environment, const DisplayInfo& display, QWidget* parent = nullptr);

    // Shows the display as the screen manager now lists it. While the name field has the keyboard focus,
    // the text being typed stays as it is unless the stored name has changed elsewhere.
    void showDisplay(const DisplayInfo& display);
    // Shows every text in the current language and colours in the current scheme.
    void showTexts();

    const DisplayInfo& display() const { return m_display; }
    // The row's controls in the order Tab visits them.
    std::vector<QWidget*> tabStops() const;

    // "ID 1 · 3024 × 1964 px · 2×": identity, pixel size and scale factor.
    static QString metadata(const DisplayInfo& display, const QLocale& locale);
    // "(0, 0, 1512, 982)": a rectangle's origin and size as whole numbers.
    static QString shortDescription(const Rect& rect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showName();
    // Puts the stored name in the field without storing it again.
    void showStoredName();
    void showPickers();
    void landingPicked(int index);

    const SettingsWindowEnvironment& m_environment;
    DisplayInfo m_display;
    DisplayNumberBadge* m_badge;
    QLineEdit* m_name;
    SymbolLabel* m_main;
    QLabel* m_metadata;
    QLabel* m_frames;
    QLabel* m_screenTitle;
    QComboBox* m_screen;
    QLabel* m_landingTitle;
    QComboBox* m_landing;
    QPushButton* m_testJump;
    // Set while the row itself fills the pickers, which is no pick.
    bool m_showing = false;
};

}  // namespace lumaro
