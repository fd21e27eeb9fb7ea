/*
 * Drives one lazily created update window. The show calls all go through window(), which builds
 * the window on first use and returns the same one afterwards; offers and notices then call
 * front(), while progress and installing states do not. Reminders bypass the window and go to the
 * tray callback, or to the log when that shows nothing.
 */
#include "Views/Updates/UpdateWindowPresenter.h"

#include "Platform/LogCategories.h"
#include "Views/Shell/SceneColorScheme.h"
#include "Views/Shell/SceneLanguage.h"
#include "Views/Updates/UpdateWindow.h"

namespace lumaro {

UpdateWindowPresenter::UpdateWindowPresenter(
    const SceneLanguage& language, SceneColorScheme& colorScheme, TrayMessage trayMessage)
    : m_language(language)
    , m_colorScheme(colorScheme)
    , m_trayMessage(std::move(trayMessage))
    , m_log(logCategory::updateWindow)
{
}

UpdateWindowPresenter::~UpdateWindowPresenter() = default;

void UpdateWindowPresenter::showOffer(const UpdateOffer& offer, Actions actions)
{
    window().showOffer(m_language.localizer(), offer, std::move(actions));
    front();
}

void UpdateWindowPresenter::showProgress(qint64 received, qint64 total)
{
    window().showProgress(m_language.localizer(), received, total);
}

void UpdateWindowPresenter::showInstalling()
{
    window().showInstalling(m_language.localizer());
}

void UpdateWindowPresenter::showNotice(const UpdateNotice& notice, std::function<void()> dismissed)
{
    window().showNotice(m_language.localizer(), notice, std::move(dismissed));
    front();
}

void UpdateWindowPresenter::close()
{
    // Before the first show call there is nothing to dismiss, and none is built for it. The object
    // is kept, so a later show call reuses it.
    if (m_window)
        m_window->dismiss();
}

void UpdateWindowPresenter::remind(const UpdateOffer& offer, std::function<void()> open)
{
    const Localizer& localizer = m_language.localizer();
    // The first operand guards an empty callback, since calling an empty std::function throws.
    // Both that case and a false result end in the log line.
    const bool shown = m_trayMessage
        && m_trayMessage(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "A new version of Lumaro is available!")),
            localizer.text(
                QT_TRANSLATE_NOOP("Lumaro", "Lumaro %@ is ready to install. Click to see what is new."),
                {offer.version}),
            std::move(open));
    if (!shown)
        qCInfo(m_log, "Lumaro %s is available; the menu's update check shows it.",
            qUtf8Printable(offer.version));
}

UpdateWindow& UpdateWindowPresenter::window()
{
    // The colour scheme is attached once, together with creation; repeating it for each call would
    // register the same window again.
    if (!m_window) {
        m_window = std::make_unique<UpdateWindow>();
        m_colorScheme.follow(m_window.get());
    }
    return *m_window;
}

// Needs m_window to exist, so callers go through window() first.
void UpdateWindowPresenter::front()
{
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

}  // namespace lumaro
