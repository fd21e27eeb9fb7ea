#pragma once

#include "Models/AppearanceMode.h"
#include "Models/OverlayPresentation.h"
#include "Services/Overlays/OverlayWindowBuilding.h"

#include <QRect>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

namespace lumaro {

class AnimationClock;
class Localizer;
class ScreenOverlayView;

// A click-through, never focused, override-redirect window over one whole display. With a compositor it
// is translucent and fades in and out; without one it shows only its card and ring and appears and
// goes at once, so the display behind never turns black.
class OverlayPanel final : public OverlayWindowPresenting, public std::enable_shared_from_this<OverlayPanel> {
public:
    struct Look {
        ColorScheme colorScheme;
        bool reduceMotion;
        bool translucent;
    };

    OverlayPanel(const OverlayPresentation& presentation, const QRect& rootGeometry, const Look& look,
        const Localizer& localizer, std::unique_ptr<AnimationClock> clock);
    ~OverlayPanel() override;

    void show() override;
    void dismiss(bool animated) override;

    // The window title names the request: "Lumaro Screen 2 Overlay", "Lumaro Window Control" or
    // "Lumaro Find Cursor".
    static QString title(const OverlayPresentationContent& content);

private:
    void advance();
    void orderOut();

    std::unique_ptr<AnimationClock> m_clock;
    std::unique_ptr<QWidget> m_window;
    ScreenOverlayView* m_view;
    bool m_translucent;
    std::optional<std::chrono::milliseconds> m_fadeOutStart;
    // Keeps a fading panel alive once the controller has let it go.
    std::shared_ptr<OverlayPanel> m_self;
};

}  // namespace lumaro
