#pragma once

#include "Services/Updates/UpdateWindowPresenting.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace lumaro {

class Localizer;

// Lumaro's own update window: the offer with its plain-text release notes and the three choices, the
// download's progress with Cancel, and the notices that end a check.
class UpdateWindow final : public QWidget {
    Q_OBJECT
public:
    explicit UpdateWindow(QWidget* parent = nullptr);

    // Each shows its content in this window; `localizer` gives the texts.
    void showOffer(
        const Localizer& localizer, const UpdateOffer& offer, UpdateWindowPresenting::Actions actions);
    void showProgress(const Localizer& localizer, qint64 received, qint64 total);
    void showInstalling(const Localizer& localizer);
    void showNotice(const Localizer& localizer, const UpdateNotice& notice, std::function<void()> dismissed);

    // Closes without reporting a choice.
    void dismiss();

    // The failure in words, ending with what was left unchanged.
    static QString describe(const Localizer& localizer, const UpdateFailure& failure);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Mode { offer, downloading, notice };

    void setMode(Mode mode);
    void setButtonTexts(const Localizer& localizer);

    QLabel* m_heading;
    QLabel* m_message;
    QLabel* m_notesTitle;
    QPlainTextEdit* m_releaseNotes;
    QProgressBar* m_progress;
    QLabel* m_progressText;
    QPushButton* m_skipButton;
    QPushButton* m_remindButton;
    QPushButton* m_installButton;
    QPushButton* m_cancelButton;
    QPushButton* m_okButton;
    Mode m_mode = Mode::notice;
    UpdateWindowPresenting::Actions m_actions;
    std::function<void()> m_dismissed;
    bool m_closingQuietly = false;
};

}  // namespace lumaro
