/*
 * Reduces the appearance setting and the desktop's preference to one scheme, and turns that scheme
 * into a full QPalette for registered windows. The constructor resolves the first scheme, then
 * listens to the settings signal and to the application's events. Later changes of either input
 * lead to update(), which recolours the windows and emits changed() only when the outcome differs.
 * The list that follow() fills serves both update() and the event filter, which uses it to tell
 * whether a pop-up belongs to one of these windows.
 */
#include "Views/Shell/SceneColorScheme.h"

#include "Settings/SettingsStore.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace lumaro {

namespace {

// colorsFor() fills these by position, and the members share one type, so reordering them still
// compiles but mixes up the colours unless both lists there are reordered too.
struct Colors {
    QColor window;
    QColor base;
    QColor alternateBase;
    QColor button;
    QColor text;
    QColor disabledText;
    QColor placeholderText;
    QColor light;
    QColor midlight;
    QColor mid;
    QColor dark;
    QColor shadow;
    QColor toolTipBase;
    QColor toolTipText;
};

Colors colorsFor(ColorScheme scheme)
{
    if (scheme == ColorScheme::dark)
        return {QColor(0x2b, 0x2b, 0x2e), QColor(0x1f, 0x1f, 0x21), QColor(0x27, 0x27, 0x2a),
            QColor(0x3a, 0x3a, 0x3d), QColor(0xec, 0xec, 0xee), QColor(0x86, 0x86, 0x8b),
            QColor(0xa0, 0xa0, 0xa7), QColor(0x4a, 0x4a, 0x4e), QColor(0x40, 0x40, 0x44),
            QColor(0x26, 0x26, 0x28), QColor(0x18, 0x18, 0x1a), QColor(0x0b, 0x0b, 0x0c),
            QColor(0x3a, 0x3a, 0x3d), QColor(0xec, 0xec, 0xee)};
    return {QColor(0xec, 0xec, 0xee), QColor(0xff, 0xff, 0xff), QColor(0xf5, 0xf5, 0xf7),
        QColor(0xf9, 0xf9, 0xfa), QColor(0x1d, 0x1d, 0x1f), QColor(0xa1, 0xa1, 0xa6),
        QColor(0x8e, 0x8e, 0x93), QColor(0xff, 0xff, 0xff), QColor(0xf4, 0xf4, 0xf6),
        QColor(0xc7, 0xc7, 0xcc), QColor(0xa4, 0xa4, 0xa9), QColor(0x6e, 0x6e, 0x73),
        QColor(0xff, 0xff, 0xf0), QColor(0x1d, 0x1d, 0x1f)};
}

}  // namespace

// The store is kept by reference and must outlive this object. desktopColorScheme must hold a
// callable, as it is called right here: through the member, because the parameter has been moved
// from by then. That relies on m_desktopColorScheme being declared before m_colorScheme.
SceneColorScheme::SceneColorScheme(
    SettingsStore& settingsStore, std::function<ColorScheme()> desktopColorScheme, QObject* parent)
    : QObject(parent)
    , m_settingsStore(settingsStore)
    , m_desktopColorScheme(std::move(desktopColorScheme))
    , m_colorScheme(resolve(settingsStore.appearance(), m_desktopColorScheme()))
{
    connect(&settingsStore, &SettingsStore::appearanceChanged, this, &SceneColorScheme::update);
    // Pop-ups show through the application, not through the windows that open them.
    qApp->installEventFilter(this);
}

ColorScheme SceneColorScheme::resolve(AppearanceMode appearance, ColorScheme desktopScheme)
{
    // An empty optional leaves the choice to the desktop. The lumaro:: prefix is needed because
    // the member colorScheme() hides the free function.
    return lumaro::colorScheme(appearance).value_or(desktopScheme);
}

QColor SceneColorScheme::accentColor(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? QColor(10, 132, 255) : QColor(0, 122, 255);
}

QPalette SceneColorScheme::palette(ColorScheme scheme)
{
    const Colors colors = colorsFor(scheme);
    const QColor accent = accentColor(scheme);
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? colors.disabledText : colors.text;
        palette.setColor(group, QPalette::Window, colors.window);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, colors.base);
        palette.setColor(group, QPalette::AlternateBase, colors.alternateBase);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, colors.button);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, Qt::white);
        // Also the secondary text of the settings pages (details, captions).
        palette.setColor(group, QPalette::PlaceholderText, colors.placeholderText);
        palette.setColor(group, QPalette::Light, colors.light);
        palette.setColor(group, QPalette::Midlight, colors.midlight);
        palette.setColor(group, QPalette::Mid, colors.mid);
        palette.setColor(group, QPalette::Dark, colors.dark);
        palette.setColor(group, QPalette::Shadow, colors.shadow);
        palette.setColor(group, QPalette::ToolTipBase, colors.toolTipBase);
        palette.setColor(group, QPalette::ToolTipText, colors.toolTipText);
        // The inactive group gets the full accent here too and is toned down after the loop; done
        // earlier, the loop would overwrite it. Both accents have an HSV value of 255: lighter(70)
        // lowers the dark one to about 178, while lighter(140) cannot go higher and reduces
        // saturation instead, giving a paler blue.
        palette.setColor(group, QPalette::Highlight, disabled ? colors.mid : accent);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::Link, accent);
        palette.setColor(group, QPalette::LinkVisited, accent.darker(120));
    }
    // Selections in a window that is not active stay visible but quieter.
    palette.setColor(
        QPalette::Inactive, QPalette::Highlight, accent.lighter(scheme == ColorScheme::dark ? 70 : 140));
    return palette;
}

void SceneColorScheme::follow(QWidget* window)
{
    // Windows destroyed since the last call have left null pointers behind, which are dropped
    // here. The new window must not be null. Following one twice merely sets its palette twice.
    m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(),
                        [](const QPointer<QWidget>& known) { return !known; }),
        m_windows.end());
    m_windows.emplace_back(window);
    // Dialogs opened from the window are windows of their own, which palettes skip unless asked.
    window->setAttribute(Qt::WA_WindowPropagation);
    window->setPalette(palette(m_colorScheme));
}

bool SceneColorScheme::isFollowed(const QWidget* window) const
{
    return std::any_of(m_windows.begin(), m_windows.end(),
        [window](const QPointer<QWidget>& followed) { return followed == window; });
}

bool SceneColorScheme::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the application and sees the events of all its objects, so the cheap
    // tests come first. isWidgetType() also makes the cast below valid.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* shown = static_cast<QWidget*>(watched);
    const Qt::WindowType type = shown->windowType();
    if ((type != Qt::Popup && type != Qt::ToolTip) || !shown->parentWidget()
        || !isFollowed(shown->parentWidget()->window()))
        return false;
    // On each of its widgets: a picker's list draws its items with the palette the list itself was given.
    const QPalette current = palette(m_colorScheme);
    shown->setPalette(current);
    for (QWidget* part : shown->findChildren<QWidget*>())
        part->setPalette(current);
    return false;
}

void SceneColorScheme::desktopColorSchemeChanged()
{
    update();
}

void SceneColorScheme::update()
{
    const ColorScheme scheme = resolve(m_settingsStore.appearance(), m_desktopColorScheme());
    // With a fixed appearance, a change on the desktop ends here: no palette is set and no signal
    // goes out.
    if (scheme == m_colorScheme)
        return;
    // Stored before the windows and listeners are told, so colorScheme() already gives the new
    // value to whoever asks during changed().
    m_colorScheme = scheme;
    const QPalette newPalette = palette(scheme);
    for (const QPointer<QWidget>& window : m_windows) {
        if (window)
            window->setPalette(newPalette);
    }
    emit changed(scheme);
}

}  // namespace lumaro
