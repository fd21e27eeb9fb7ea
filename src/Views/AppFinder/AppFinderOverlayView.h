#pragma once

#include "Models/AppFinderOverlayPresentation.h"
#include "Models/ColorScheme.h"
#include "Views/Overlays/DropShadow.h"

#include <QImage>
#include <QWidget>

#include <vector>

namespace lumaro {

class Localizer;

// What one App Finder panel shows: a card in the centre of its screen with the letter and the candidate
// rows, the current choice on the accent colour. Names are drawn as plain text. Without translucency the
// card is drawn opaque and without shadows, and the panel shows only `opaqueShape()`.
class AppFinderOverlayView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardWidth = 320;

    AppFinderOverlayView(const AppFinderOverlayPresentation& presentation, ColorScheme scheme,
        bool translucent, const Localizer& localizer, QWidget* parent = nullptr);

    // Draws another presentation of the same screen in place.
    void setPresentation(const AppFinderOverlayPresentation& presentation, ColorScheme scheme);

    // The card's place in the view.
    QRect cardGeometry() const { return QRect(m_cardOrigin, m_card.size()); }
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

    const Localizer& m_localizer;
    bool m_translucent;
    QImage m_card;
    QPoint m_cardOrigin;
    std::vector<Shadow> m_shadows;
};

}  // namespace lumaro
