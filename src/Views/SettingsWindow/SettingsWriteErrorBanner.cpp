/*
 * Shows the store's current write error as a message line with an optional detail below it, and
 * hides itself when there is none. Changes of the error, the language and the colour scheme all
 * lead to showError, which reads the whole state afresh, so it does not matter which of them
 * signals or in what order.
 */
#include "Views/SettingsWindow/SettingsWriteErrorBanner.h"

#include "Platform/Localizer.h"
#include "Settings/SettingsStore.h"
#include "Views/SettingsWindow/Controls/PageStyle.h"
#include "Views/SettingsWindow/Controls/SymbolLabel.h"
#include "Views/Shell/SceneColorScheme.h"
#include "Views/Shell/SceneLanguage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace lumaro {

SettingsWriteErrorBanner::SettingsWriteErrorBanner(
    const SettingsWindowEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_message(new SymbolLabel(this))
    , m_detail(new QLabel(this))
{
    setObjectName(QStringLiteral("settingsWriteError"));
    // Plain text keeps a detail that contains characters such as < from being rendered as markup.
    m_detail->setTextFormat(Qt::PlainText);
    m_detail->setWordWrap(true);
    m_detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 8, 14, 8);
    layout->setSpacing(2);
    layout->addWidget(m_message);
    layout->addWidget(m_detail);

    connect(&environment.settingsStore, &SettingsStore::writeErrorChanged, this,
        &SettingsWriteErrorBanner::showError);
    connect(&environment.language, &SceneLanguage::changed, this, &SettingsWriteErrorBanner::showError);
    connect(&environment.colorScheme, &SceneColorScheme::changed, this, &SettingsWriteErrorBanner::showError);
    // An error that arose before the banner was built sends no further signal, so the first state
    // is read here.
    showError();
}

QString SettingsWriteErrorBanner::message(const SettingsWriteError& error, const Localizer& localizer)
{
    switch (error.kind) {
    case SettingsWriteError::Kind::writeFailed:
        return localizer.text(QT_TRANSLATE_NOOP("Lumaro",
                                  "Settings could not be saved to %@. Changes last until Lumaro quits."),
            {error.filePath});
    case SettingsWriteError::Kind::unreadableFileKept:
        return localizer.text(
            QT_TRANSLATE_NOOP(
                "Lumaro", "%@ could not be read or copied, so Lumaro leaves it as it is and saves nothing."),
            {error.filePath});
    }
    // With no default label above, the compiler can warn about a new kind without a case; a value
    // outside the enum gives an empty text.
    return {};
}

void SettingsWriteErrorBanner::showError()
{
    const std::optional<SettingsWriteError>& error = m_environment.settingsStore.writeError();
    setVisible(error.has_value());
    // The labels keep their old texts while the banner is hidden; the next error overwrites both.
    if (!error)
        return;
    const QPalette palette = SceneColorScheme::palette(m_environment.colorScheme.colorScheme());
    m_message->setContent(QStringLiteral("exclamationmark.triangle"),
        message(*error, m_environment.language.localizer()), PageStyle::warning(palette), font());
    m_detail->setText(error->detail);
    m_detail->setVisible(!error->detail.isEmpty());
    m_detail->setFont(PageStyle::captionFont());
    PageStyle::setTextColor(m_detail, PageStyle::secondaryText(palette));
}

}  // namespace lumaro
