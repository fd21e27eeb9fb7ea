#pragma once

#include "Models/AppearanceMode.h"
#include "Models/OverlayPresentation.h"
#include "Views/Overlays/OverlayPanelWindow.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>

namespace lumaro {

class AnimationClock;
class Localizer;
class ScreenOverlayView;

// A screen badge, status card or pulsing ring in an overlay panel window over one whole display. A panel
// can be filled again for a later request, so that showing it maps a window that already exists and draws
// only what changed.
class OverlayPanel final {
public:
    struct Look {
        ColorScheme colorScheme;
        bool reduceMotion;
        bool translucent;
    };

    OverlayPanel(const OverlayPresentation& presentation, const QRect& rootGeometry, const Look& look,
        const Localizer& localizer, std::unique_ptr<AnimationClock> clock);
    ~OverlayPanel();

    OverlayPanel(const OverlayPanel&) = delete;
    OverlayPanel& operator=(const OverlayPanel&) = delete;

    // Shows another presentation, possibly over another display; only while the panel is off screen, and
    // with the translucency it was made with.
    void fill(const OverlayPresentation& presentation, const QRect& rootGeometry, const Look& look);

    bool isTranslucent() const { return m_window.isTranslucent(); }
    QRect rootGeometry() const { return m_window.rootGeometry(); }

    void releasePixels() { m_window.releasePixels(); }

    void show();
    // `onGone` runs once the panel is off screen (see OverlayPanelWindow::dismiss).
    void dismiss(bool animated, std::function<void()> onGone = {});

    // The window title names the request: "Lumaro Screen 2 Overlay", "Lumaro Window Control" or
    // "Lumaro Find Cursor".
    static QString title(const OverlayPresentationContent& content);

private:
    OverlayPanelWindow m_window;
    ScreenOverlayView* m_view;
};

}  // namespace lumaro
