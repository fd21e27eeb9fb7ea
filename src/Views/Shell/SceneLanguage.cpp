/*
 * Builds a localizer for the chosen language and swaps it when the setting changes.
 */
#include "Views/Shell/SceneLanguage.h"

#include "Settings/SettingsStore.h"

namespace lumaro {

SceneLanguage::SceneLanguage(SettingsStore& settingsStore, const QLocale& systemLocale, QObject* parent)
    : QObject(parent)
    , m_systemLocale(systemLocale)
    , m_localizer(std::make_unique<Localizer>(locale(settingsStore.language(), m_systemLocale)))
{
    connect(&settingsStore, &SettingsStore::languageChanged, this, &SceneLanguage::apply);
}

SceneLanguage::~SceneLanguage() = default;

QLocale SceneLanguage::locale(AppLanguage language, const QLocale& systemLocale)
{
    return QLocale(localeIdentifier(language, systemLocale));
}

void SceneLanguage::apply(AppLanguage language)
{
    // The old localizer is destroyed here, which ends references taken from localizer() or
    // locale(). The signal follows the swap so listeners read the new one.
    m_localizer = std::make_unique<Localizer>(locale(language, m_systemLocale));
    emit changed();
}

}  // namespace lumaro
