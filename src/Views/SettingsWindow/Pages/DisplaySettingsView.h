#pragma once

#include "Models/CursorMoveResult.h"
#include "Models/DisplayInfo.h"
#include "Views/SettingsWindow/SettingsWindowEnvironment.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace lumaro {

class DisplayRowView;
class Localizer;
class SymbolLabel;

// The Screens page: one row per connected display, to name, number, choose the landing point of and
// test-jump to it, and below them the outcome of the latest pointer jump, however it was started, with
// the display counts and Refresh. It keeps nothing of its own: it shows the screen manager and the
// cursor mover anew whenever either publishes.
class DisplaySettingsView final : public QWidget {
    Q_OBJECT
public:
    explicit DisplaySettingsView(const SettingsWindowEnvironment& environment, QWidget* parent = nullptr);

    // How the last-result line shows an outcome.
    enum class OutcomeTone { secondary, warning };
    struct OutcomeStyle {
        const char* symbol;
        OutcomeTone tone;
        friend bool operator==(const OutcomeStyle&, const OutcomeStyle&) = default;
    };

    // The text of a jump's outcome; displays name a display that has no number.
    static QString message(
        const CursorMoveResult& result, const std::vector<DisplayInfo>& displays, const Localizer& localizer);
    static OutcomeStyle outcomeStyle(const CursorMoveResult& result);

private:
    void showDisplays();
    void showFooter();
    void showTexts();

    SettingsWindowEnvironment m_environment;
    QStackedWidget* m_list;
    QLabel* m_emptyTitle;
    QLabel* m_emptySymbol;
    QVBoxLayout* m_rowsLayout;
    std::vector<DisplayRowView*> m_rows;
    SymbolLabel* m_lastResult;
    QLabel* m_detected;
    QLabel* m_managed;
    QLabel* m_available;
    QPushButton* m_refresh;
};

}  // namespace lumaro
