/*
 * Paints a switch from the button's checked and focus states, while QAbstractButton handles clicks
 * and keys. The colours are read from the palette at each paint, so none are stored.
 */
#include "Views/SettingsWindow/Controls/ToggleSwitch.h"

#include "Views/SettingsWindow/Controls/FocusRing.h"
#include "Views/SettingsWindow/Controls/PageStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace lumaro {

namespace {

constexpr int switchWidth = 32;
constexpr int switchHeight = 18;
constexpr int knobInset = 2;

}  // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    FocusRing::drawnByControl(this);
}

QSize ToggleSwitch::sizeHint() const
{
    // Leaves 2 px on each side of the track for the focus ring.
    return {switchWidth + 4, switchHeight + 4};
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(2, (height() - switchHeight) / 2.0, switchWidth, switchHeight);
    QPainterPath pill;
    pill.addRoundedRect(track, switchHeight / 2.0, switchHeight / 2.0);
    painter.fillPath(pill, isChecked() ? PageStyle::accent(palette()) : PageStyle::primary(palette(), 0.18));
    if (hasFocus()) {
        painter.setPen(QPen(PageStyle::accent(palette()), 1.5));
        // No brush is set yet, so only the outline is drawn. The radius grows with the rectangle,
        // which keeps the ring parallel to the track.
        painter.drawRoundedRect(
            track.adjusted(-1.5, -1.5, 1.5, 1.5), switchHeight / 2.0 + 1.5, switchHeight / 2.0 + 1.5);
    }
    const double knob = switchHeight - 2 * knobInset;
    // The knob is 18 - 4 = 14 wide, so x is 2 + 2 = 4 when off and 34 - 2 - 14 = 18 when on.
    const double x = isChecked() ? track.right() - knobInset - knob : track.left() + knobInset;
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + knobInset, knob, knob));
}

}  // namespace lumaro
