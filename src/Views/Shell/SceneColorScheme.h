#pragma once

#include "Models/AppearanceMode.h"
#include "Models/ColorScheme.h"

#include <QObject>
#include <QPalette>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

namespace lumaro {

class SettingsStore;

// The light or dark look of the menu and the settings window: the appearance setting, or the desktop's
// colour-scheme preference while that setting is "system". Windows it follows get our own palette for
// the scheme at once and again on every change of either input; so do the pop-ups they open (pickers'
// lists, context menus, tooltips), each time one shows, as Qt gives those the desktop's palette.
class SceneColorScheme final : public QObject {
    Q_OBJECT
public:
    SceneColorScheme(SettingsStore& settingsStore, std::function<ColorScheme()> desktopColorScheme,
        QObject* parent = nullptr);

    // The scheme an appearance setting gives on a desktop that prefers desktopScheme.
    static ColorScheme resolve(AppearanceMode appearance, ColorScheme desktopScheme);
    // Our own palette of a scheme, for the Fusion style.
    static QPalette palette(ColorScheme scheme);
    // The accent colour of a scheme (selected rows, active screens, pointer rings).
    static QColor accentColor(ColorScheme scheme);

    ColorScheme colorScheme() const { return m_colorScheme; }

    // Gives the window, and the dialogs it opens, the current palette now and after every change, for as
    // long as the window exists.
    void follow(QWidget* window);

public slots:
    // The desktop's colour-scheme preference may have changed.
    void desktopColorSchemeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void changed(lumaro::ColorScheme scheme);

private:
    void update();
    bool isFollowed(const QWidget* window) const;

    SettingsStore& m_settingsStore;
    std::function<ColorScheme()> m_desktopColorScheme;
    ColorScheme m_colorScheme;
    std::vector<QPointer<QWidget>> m_windows;
};

}  // namespace lumaro
