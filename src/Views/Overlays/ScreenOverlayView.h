#pragma once

#include "Models/AppearanceMode.h"
#include "Models/OverlayPresentation.h"
#include "Views/Overlays/CursorPulseView.h"
#include "Views/Overlays/DropShadow.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <vector>

namespace lumaro {

class AnimationClock;
class Localizer;

// What an overlay panel shows: the screen badge or the status card centred on the display, and the
// pulsing ring at the pointer. Without translucency the card and the ring are drawn opaque and without
// shadows, and the panel shows only `opaqueShape()`.
class ScreenOverlayView final : public QWidget {
    Q_OBJECT
public:
    ScreenOverlayView(const OverlayPresentation& presentation, ColorScheme scheme, bool reduceMotion,
        bool translucent, const Localizer& localizer, AnimationClock& clock, QWidget* parent = nullptr);

    // Shows another presentation in the same view. The last card drawn is kept while a presentation shows
    // none, and drawn again only when its content or colours change.
    void setPresentation(const OverlayPresentation& presentation, ColorScheme scheme, bool reduceMotion);

    bool isAnimating() const;
    // The pixels to show when the panel cannot be translucent.
    QRegion opaqueShape() const;

signals:
    void opaqueShapeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Shadow {
        DropShadow image;
        QPoint offset;
    };

    // A drawn card with its shadows, and what it was drawn from.
    struct Card {
        OverlayPresentationContent content;
        ColorScheme scheme;
        QImage image;
        std::vector<Shadow> shadows;
    };

    void makeCard(const OverlayPresentationContent& content, ColorScheme scheme);
    void advance();
    QRect dirtyArea() const;
    void paintCard(QPainter& painter) const;

    const Localizer& m_localizer;
    AnimationClock& m_clock;
    bool m_translucent;
    bool m_cardAnimates = false;
    bool m_animatingAtLastTick = true;
    QColor m_background;
    std::optional<Card> m_card;
    bool m_showsCard = false;
    QPoint m_cardOrigin;
    QRegion m_cardShape;
    std::optional<QPointF> m_cursorPosition;
    CursorPulseView m_pulse;
};

}  // namespace lumaro
