#pragma once

#include "Models/BundleInfo.h"
#include "Models/DistributionConfiguration.h"
#include "Services/Shell/MenuBarServing.h"

#include <QMenu>
#include <QPointer>

#include <functional>

namespace lumaro {

class AboutPanel;
class Localizer;
class SceneColorScheme;
class SceneLanguage;

// The tray's menu: jumps to every managed screen and in the four directions, the screen badges, the
// pointer locator, About, the update check, Preferences, a caption with channel and version, and Quit.
// It keeps no state: its rows, texts and enabled states are built afresh each time it opens.
class MenuBarContentView final : public QMenu {
    Q_OBJECT
public:
    // The menu's texts follow the language setting and its colours the appearance setting; the About
    // panel speaks the system's language through `systemLocalizer`.
    MenuBarContentView(MenuBarServing& services, DistributionConfiguration distribution, BundleInfo bundle,
        const SceneLanguage& language, SceneColorScheme& colorScheme, const Localizer& systemLocalizer,
        QWidget* parent = nullptr);
    ~MenuBarContentView() override;

    // The version and build of the caption: "1.4 (27)", "1.4" without a build, "—" without a version.
    static QString versionSummary(const BundleInfo& bundle);
    // The localization key of the channel: "Direct Version".
    static const char* channelLabelKey(DistributionChannel channel);

    // Builds the rows from the services as they are now; runs each time the menu is about to open.
    void rebuild();
    void showAboutPanel();

private:
    QAction* addItem(const QString& text, const QString& symbol, bool enabled, std::function<void()> action);
    void addTextRow(const QString& text, bool headline);

    MenuBarServing& m_services;
    DistributionConfiguration m_distribution;
    BundleInfo m_bundle;
    const SceneLanguage& m_language;
    SceneColorScheme& m_colorScheme;
    const Localizer& m_systemLocalizer;
    QPointer<AboutPanel> m_aboutPanel;
};

}  // namespace lumaro
