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

    void advance();
    QRect dirtyArea() const;
    void paintCard(QPainter& painter) const;

    AnimationClock& m_clock;
    bool m_translucent;
    bool m_cardAnimates;
    bool m_animatingAtLastTick = true;
    QColor m_background;
    QImage m_card;
    QPoint m_cardOrigin;
    QRegion m_cardShape;
    std::vector<Shadow> m_cardShadows;
    std::optional<QPointF> m_cursorPosition;
    CursorPulseView m_pulse;
};

}  // namespace lumaro
