#pragma once

#include "Platform/Localizer.h"
#include "Settings/AppLanguage.h"

#include <QLocale>
#include <QObject>

#include <memory>

namespace lumaro {

class SettingsStore;

// The language of the menu and the settings window: a localizer for the locale the language setting
// names, replaced the moment the setting changes so open views can show their texts anew.
// Hold on to this object, never to the localizer it hands out.
class SceneLanguage final : public QObject {
    Q_OBJECT
public:
    // systemLocale is the user's current locale, which the "system" language follows.
    SceneLanguage(SettingsStore& settingsStore, const QLocale& systemLocale, QObject* parent = nullptr);
    ~SceneLanguage() override;

    // The locale of a language setting: the user's locale for system, else the language's own.
    static QLocale locale(AppLanguage language, const QLocale& systemLocale);

    const Localizer& localizer() const { return *m_localizer; }
    const QLocale& locale() const { return m_localizer->locale(); }

signals:
    // The localizer has been replaced; views show their texts again.
    void changed();

private:
    void apply(AppLanguage language);

    QLocale m_systemLocale;
    std::unique_ptr<Localizer> m_localizer;
};

}  // namespace lumaro
