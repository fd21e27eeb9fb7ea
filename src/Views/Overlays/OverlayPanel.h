#pragma once

#include "Models/AppearanceMode.h"
#include "Models/OverlayPresentation.h"
#include "Services/Overlays/OverlayWindowBuilding.h"
#include "Views/Overlays/OverlayPanelWindow.h"

#include <QRect>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

namespace lumaro {

class AnimationClock;
class Localizer;
class ScreenOverlayView;

// A screen badge, status card or pulsing ring in an overlay panel window over one whole display.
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
    OverlayPanelWindow m_window;
    ScreenOverlayView* m_view;
};

}  // namespace lumaro
