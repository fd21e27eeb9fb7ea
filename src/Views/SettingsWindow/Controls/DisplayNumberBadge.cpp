/*
 * Draws a display symbol and, when a number is set, a filled dot with that number over its lower
 * right. The setter only stores values and asks for a repaint, so painting works from the last
 * values given.
 */
#include "Views/SettingsWindow/Controls/DisplayNumberBadge.h"

#include "Views/Shell/NamedImages.h"

#include <QPainter>

namespace lumaro {

namespace {

constexpr int badgeSide = 52;
// The dot reaches a little past the badge's frame; the widget leaves room for it.
constexpr int widgetSide = 56;
constexpr int displaySymbolSize = 28;
constexpr int dotSide = 18;
// The dot's centre lies this far right of and below the badge's centre.
constexpr QPoint dotOffset {18, 14};

}  // namespace

DisplayNumberBadge::DisplayNumberBadge(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(widgetSide, widgetSide);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DisplayNumberBadge::setNumber(
    const std::optional<QString>& number, const QColor& accent, const QColor& secondary)
{
    m_number = number;
    m_accent = accent;
    m_secondary = secondary;
    update();
}

void DisplayNumberBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPixmap symbol = NamedImages::symbol(
        QStringLiteral("display"), displaySymbolSize, m_number ? m_accent : m_secondary, devicePixelRatioF());
    // Measured from the 52 pixel badge, not the 56 pixel widget: the centre is 26, 26.
    const QPoint centre(badgeSide / 2, badgeSide / 2);
    painter.drawPixmap(centre - QPoint(displaySymbolSize / 2, displaySymbolSize / 2), symbol);
    if (!m_number)
        return;

    // The dot's centre is 44, 40, so it spans 35 to 53 across and 31 to 49 down: one pixel past
    // the badge's 52, within the widget's 56.
    const QRectF dot(
        QPointF(centre + dotOffset) - QPointF(dotSide / 2.0, dotSide / 2.0), QSizeF(dotSide, dotSide));
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_accent);
    painter.drawEllipse(dot);
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(dot, Qt::AlignCenter, *m_number);
}

}  // namespace lumaro
