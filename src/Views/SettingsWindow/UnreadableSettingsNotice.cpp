#include "Views/SettingsWindow/UnreadableSettingsNotice.h"

#include "Platform/Localizer.h"
#include "Settings/SettingsStore.h"
#include "Views/SettingsWindow/Controls/PageStyle.h"
#include "Views/SettingsWindow/Controls/SymbolLabel.h"
#include "Views/Shell/SceneColorScheme.h"
#include "Views/Shell/SceneLanguage.h"

#include <QDir>
#include <QVBoxLayout>

namespace lumaro {

UnreadableSettingsNotice::UnreadableSettingsNotice(
    const SettingsWindowEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_copyPath(environment.settingsStore.unreadableFileCopy())
    , m_message(new SymbolLabel(this))
{
    setObjectName(QStringLiteral("unreadableSettingsNotice"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 8, 14, 8);
    layout->addWidget(m_message);
    setVisible(m_copyPath.has_value());

    connect(&environment.language, &SceneLanguage::changed, this, &UnreadableSettingsNotice::showNotice);
    connect(
        &environment.colorScheme, &SceneColorScheme::changed, this, &UnreadableSettingsNotice::showNotice);
    showNotice();
}

QString UnreadableSettingsNotice::message(const QString& copyPath, const Localizer& localizer)
{
    return localizer.text(
        QT_TRANSLATE_NOOP("Lumaro",
            "Your settings file could not be read, so Lumaro started with default settings. "
            "A copy was kept at %@."),
        {QDir::toNativeSeparators(copyPath)});
}

void UnreadableSettingsNotice::showEvent(QShowEvent* event)
{
    m_environment.settingsStore.unreadableFileCopyShown();
    QWidget::showEvent(event);
}

void UnreadableSettingsNotice::showNotice()
{
    if (!m_copyPath)
        return;
    const QPalette palette = SceneColorScheme::palette(m_environment.colorScheme.colorScheme());
    m_message->setContent(QStringLiteral("exclamationmark.triangle"),
        message(*m_copyPath, m_environment.language.localizer()), PageStyle::warning(palette), font());
}

}  // namespace lumaro
