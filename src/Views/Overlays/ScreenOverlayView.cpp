/*
 * Paints the screen badge or the status card in the middle of a display, together with the ring at
 * the pointer, and repaints them as a shared clock ticks. Each presentation sets the geometry, the
 * cached card and the ring; from then on a tick only marks the area that may change, and painting
 * works out scale, opacity and ring from the clock's elapsed time. The card is drawn once into an
 * image and reused for each frame. Without translucency there is no card animation and no shadow,
 * and only an opaque region is filled.
 */
#include "Views/Overlays/ScreenOverlayView.h"

#include "Views/Overlays/OverlayCardStyle.h"

#include "Models/OverlayMotion.h"
#include "Platform/Localizer.h"
#include "Services/Timing/AnimationClock.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace lumaro {

namespace {

constexpr double hiddenScale = 0.94;
constexpr QSize badgeSize {250, 180};
constexpr int badgePadding = 20;
constexpr int badgeSpacing = 7;
constexpr double nameMinimumScale = 0.72;
constexpr int statusWidth = 360;
constexpr int statusMinimumHeight = 68;
constexpr int statusHorizontalPadding = 18;
constexpr int statusVerticalPadding = 15;
constexpr int statusSpacing = 10;
constexpr int symbolSize = 17;
constexpr int messageMaximumLines = 2;

QFont headlineFont()
{
    return overlaySystemFont(13, QFont::DemiBold);
}

QFont captionMonospacedFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(10);
    return font;
}

// One line that shrinks down to `minimumScale` of its font to fit, then is truncated.
void drawFittingLine(
    QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, double minimumScale)
{
    // A badge name has 210 units of room. At a natural width of 252 the scale is 210 / 252, about
    // 0.83, and the whole name shows; at 420 the scale stops at 0.72, and the name is cut to the
    // 210 / 0.72, about 292, unscaled units that still fit. An empty text takes scale 1, so
    // nothing is divided by zero.
    const QFontMetricsF metrics(font);
    const double natural = metrics.horizontalAdvance(text);
    const double scale = natural > rect.width() ? std::max(minimumScale, rect.width() / natural) : 1;
    const double available = rect.width() / scale;
    painter.save();
    painter.setFont(font);
    // With the origin at the rect's centre, scaling keeps the line centred; the rect drawn into is
    // divided by the scale so that it covers the original rect once scaled.
    painter.translate(rect.center());
    painter.scale(scale, scale);
    painter.drawText(QRectF(-available / 2, -rect.height() / 2 / scale, available, rect.height() / scale),
        Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, available));
    painter.restore();
}

QImage badgeCard(
    const ScreenIdentityContent& content, const OverlayPalette& palette, const Localizer& localizer)
{
    QImage image = transparentCardImage(badgeSize);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    paintCardBackground(painter, badgeSize, palette);

    const QFont numberFont = overlaySystemFont(76, QFont::Bold);
    const QFont nameFont = headlineFont();
    const QFont resolutionFont = captionMonospacedFont();
    const double numberHeight = QFontMetricsF(numberFont).height();
    const double nameHeight = QFontMetricsF(nameFont).height();
    const double resolutionHeight = QFontMetricsF(resolutionFont).height();
    const double contentWidth = badgeSize.width() - 2 * badgePadding;
    // Three lines with two gaps between them; a stack of 140 in the 180 high card would start at y
    // = 20.
    const double stackHeight = numberHeight + nameHeight + resolutionHeight + 2 * badgeSpacing;
    double y = (badgeSize.height() - stackHeight) / 2;

    painter.setPen(palette.tint);
    painter.setFont(numberFont);
    painter.drawText(QRectF(badgePadding, y, contentWidth, numberHeight), Qt::AlignCenter,
        localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%lld"), {content.screenIndex}));
    y += numberHeight + badgeSpacing;

    painter.setPen(palette.label);
    drawFittingLine(painter, QRectF(badgePadding, y, contentWidth, nameHeight), content.displayName, nameFont,
        nameMinimumScale);
    y += nameHeight + badgeSpacing;

    painter.setPen(palette.secondaryLabel);
    painter.setFont(resolutionFont);
    painter.drawText(QRectF(badgePadding, y, contentWidth, resolutionHeight), Qt::AlignCenter,
        QFontMetricsF(resolutionFont).elidedText(content.resolution, Qt::ElideRight, contentWidth));
    return image;
}

// "checkmark.circle.fill" and "exclamationmark.triangle.fill", drawn in a square of symbolSize.
void paintSymbol(QPainter& painter, QPointF origin, bool isSuccess, const OverlayPalette& palette)
{
    painter.save();
    painter.translate(origin);
    const double s = symbolSize;
    painter.setPen(Qt::NoPen);
    // The round cap matters for the warning sign too: its drawPoint below becomes a round dot as
    // wide as the pen, 17 * 0.11 or about 1.9 pixels.
    QPen mark(Qt::white, s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (isSuccess) {
        painter.setBrush(palette.success);
        painter.drawEllipse(QRectF(0, 0, s, s));
        painter.setPen(mark);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF({{s * 0.29, s * 0.52}, {s * 0.44, s * 0.67}, {s * 0.72, s * 0.35}}));
    } else {
        QPainterPath triangle;
        triangle.moveTo(s * 0.5, s * 0.04);
        triangle.lineTo(s, s * 0.92);
        triangle.lineTo(0, s * 0.92);
        triangle.closeSubpath();
        painter.setPen(QPen(palette.warning, s * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(palette.warning);
        painter.drawPath(triangle);
        painter.setPen(mark);
        painter.drawLine(QPointF(s * 0.5, s * 0.34), QPointF(s * 0.5, s * 0.6));
        painter.drawPoint(QPointF(s * 0.5, s * 0.78));
    }
    painter.restore();
}

// Wraps at word boundaries into at most `maximumLines` lines; the last one is truncated when more remains.
QStringList wrappedLines(const QString& text, const QFont& font, double width, int maximumLines)
{
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    // A single word wider than the line is broken inside, so that no line runs past the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The last permitted line takes all the text that is left, not just its own share, so
        // eliding can show that something was cut. With a maximum of 2, the second line gets
        // everything after the first; if that fits, it stays whole.
        if (lines.size() == maximumLines - 1) {
            lines << metrics.elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
            break;
        }
        // Trimming drops the space at which the line was broken, which would otherwise count in
        // the measured width.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QImage statusCard(const WindowMoveStatusContent& content, const OverlayPalette& palette)
{
    const QFont font = headlineFont();
    const QFontMetricsF metrics(font);
    const double textWidth = statusWidth - 2 * statusHorizontalPadding - symbolSize - statusSpacing;
    const QStringList lines = wrappedLines(content.message, font, textWidth, messageMaximumLines);
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const double textHeight = metrics.height() + double(lines.size() - 1) * metrics.lineSpacing();
    // The card stays 68 high until the row passes 38, since 38 + 2 * 15 = 68; a row of 45 gives
    // 75.
    const double rowHeight = std::max<double>(symbolSize, textHeight);
    const QSize size(
        statusWidth, std::max(statusMinimumHeight, int(std::ceil(rowHeight)) + 2 * statusVerticalPadding));

    QImage image = transparentCardImage(size);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    paintCardBackground(painter, size, palette);

    // The row keeps its natural width and stands centred in the card.
    const double rowWidth = symbolSize + statusSpacing + std::ceil(widest);
    // With a widest line of 100.3 the row is 17 + 10 + 101 = 128 wide and starts at 116. The full
    // 297 that textWidth allows gives 324 and starts at 18, the horizontal padding.
    const double left = (size.width() - rowWidth) / 2;
    const double middle = size.height() / 2.0;
    paintSymbol(painter, QPointF(left, middle - symbolSize / 2.0), content.isSuccess, palette);
    painter.setPen(palette.label);
    painter.setFont(font);
    double y = middle - textHeight / 2;
    for (const QString& line : lines) {
        painter.drawText(QRectF(left + symbolSize + statusSpacing, y, textWidth, metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }
    return image;
}

}  // namespace

// The localizer and the clock are held by reference and must outlive the view. The members are
// initialized before setPresentation runs, which reads m_translucent and m_localizer.
ScreenOverlayView::ScreenOverlayView(const OverlayPresentation& presentation, ColorScheme scheme,
    bool reduceMotion, bool translucent, const Localizer& localizer, AnimationClock& clock, QWidget* parent)
    : QWidget(parent)
    , m_localizer(localizer)
    , m_clock(clock)
    , m_translucent(translucent)
    , m_pulse(overlayPalette(scheme, translucent).tint, reduceMotion)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setPresentation(presentation, scheme, reduceMotion);
    connect(&m_clock, &AnimationClock::ticked, this, &ScreenOverlayView::advance);
}

void ScreenOverlayView::setPresentation(
    const OverlayPresentation& presentation, ColorScheme scheme, bool reduceMotion)
{
    const OverlayPalette palette = overlayPalette(scheme, m_translucent);
    m_background = palette.material;
    // A card cannot fade without translucency, so it is shown at once as with reduced motion.
    m_cardAnimates = m_translucent && !reduceMotion;
    // Counts as animating so that the next tick repaints, and reports the opaque shape, even when
    // the new presentation has nothing to animate.
    m_animatingAtLastTick = true;
    m_cursorPosition = presentation.cursorPosition
        ? std::optional<QPointF>(QPointF(presentation.cursorPosition->x, presentation.cursorPosition->y))
        : std::nullopt;
    m_pulse = CursorPulseView(palette.tint, reduceMotion);
    // Must come before the card is placed, which reads width() and height(): on a 1920 by 1080
    // frame the 250 by 180 badge lands at 835, 450.
    resize(int(std::lround(presentation.frame.width())), int(std::lround(presentation.frame.height())));

    m_showsCard = !std::holds_alternative<CursorLocatorContent>(presentation.content);
    // m_translucent is not compared, since it stays as the constructor set it.
    if (m_showsCard && (!m_card || m_card->content != presentation.content || m_card->scheme != scheme))
        makeCard(presentation.content, scheme);
    if (const auto* badge = std::get_if<ScreenIdentityContent>(&presentation.content))
        setAccessibleName(m_localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Screen %lld, %@, %@"),
            {badge->screenIndex, badge->displayName, badge->resolution}));
    else if (const auto* status = std::get_if<WindowMoveStatusContent>(&presentation.content))
        setAccessibleName(status->message);
    else
        setAccessibleName({});

    m_cardShape = QRegion();
    if (m_showsCard) {
        const QSize cardSize = m_card->image.size();
        m_cardOrigin = QPoint((width() - cardSize.width()) / 2, (height() - cardSize.height()) / 2);
        m_cardShape = roundedCardRegion(QRect(m_cardOrigin, cardSize));
    }
    // The whole view is repainted, as dirtyArea() knows only the new content and would leave the
    // old card or ring standing.
    update();
}

void ScreenOverlayView::makeCard(const OverlayPresentationContent& content, ColorScheme scheme)
{
    const OverlayPalette palette = overlayPalette(scheme, m_translucent);
    Card card {content, scheme, {}, {}};
    if (const auto* badge = std::get_if<ScreenIdentityContent>(&content))
        card.image = badgeCard(*badge, palette, m_localizer);
    else if (const auto* status = std::get_if<WindowMoveStatusContent>(&content))
        card.image = statusCard(*status, palette);
    // Shadows are painted in this order, so the badge's faint light edge, shifted up by one pixel,
    // lies under the dark shadow shifted down by ten.
    if (m_translucent) {
        if (std::holds_alternative<ScreenIdentityContent>(content))
            card.shadows.push_back(
                {DropShadow(card.image, 1, QColor(255, 255, 255, int(0.08 * 255))), {0, -1}});
        card.shadows.push_back({DropShadow(card.image, 24, QColor(0, 0, 0, int(0.24 * 255))), {0, 10}});
    }
    m_card = std::move(card);
}

bool ScreenOverlayView::isAnimating() const
{
    const auto elapsed = m_clock.elapsed();
    const bool cardMoves = m_showsCard && m_cardAnimates && elapsed < overlay_motion::cardAppear;
    return cardMoves || (m_cursorPosition && m_pulse.isAnimating(elapsed));
}

// The card's region is at full size, which holds because the card is not scaled without
// translucency. The ring's part follows the clock and must be asked for again as time passes.
QRegion ScreenOverlayView::opaqueShape() const
{
    QRegion shape = m_cardShape;
    if (m_cursorPosition)
        shape += m_pulse.opaqueShape(*m_cursorPosition, m_clock.elapsed());
    return shape;
}

void ScreenOverlayView::advance()
{
    // One more frame after the animations end draws their final state.
    const bool animating = isAnimating();
    if (!animating && !m_animatingAtLastTick)
        return;
    m_animatingAtLastTick = animating;
    update(dirtyArea());
    if (!m_translucent)
        emit opaqueShapeChanged();
}

QRect ScreenOverlayView::dirtyArea() const
{
    QRect area;
    if (m_showsCard) {
        const QRect card(m_cardOrigin, m_card->image.size());
        area = card;
        for (const Shadow& shadow : m_card->shadows) {
            // The larger offset is added on all four sides: a margin of 30 with an offset of 0, 10
            // widens the card's rect by 40 each way, more than needed sideways but without a case
            // for each direction.
            const int reach
                = shadow.image.margin() + std::max(std::abs(shadow.offset.x()), std::abs(shadow.offset.y()));
            area = area.united(card.adjusted(-reach, -reach, reach, reach));
        }
    }
    if (m_cursorPosition)
        area = area.united(m_pulse.bounds(*m_cursorPosition));
    return area;
}

void ScreenOverlayView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const auto elapsed = m_clock.elapsed();
    // Without translucency only the opaque shape reaches the screen: the pixels around it are neither
    // painted nor touched, which keeps painting a whole display cheap.
    if (!m_translucent)
        for (const QRect& rect : event->region() & opaqueShape())
            painter.fillRect(rect, m_background);

    // The ring comes after the card, so it stays on top where they overlap.
    if (m_showsCard)
        paintCard(painter);
    if (m_cursorPosition) {
        if (m_translucent)
            m_pulse.paint(painter, *m_cursorPosition, elapsed);
        else
            m_pulse.paintOpaque(painter, *m_cursorPosition, elapsed);
    }
}

void ScreenOverlayView::paintCard(QPainter& painter) const
{
    // The card grows from 0.94 to full size about its centre while it fades in.
    const double shown = m_cardAnimates
        ? overlay_motion::easeOut(overlay_motion::progress(m_clock.elapsed(), overlay_motion::cardAppear))
        : 1;
    // Halfway, shown = 0.5 gives a scale of 0.97 and half opacity.
    const double scale = hiddenScale + (1 - hiddenScale) * shown;
    // Taken through QRectF for the exact middle, 125, 90 from the corner of a badge;
    // QRect::center() would round to 124, 89.
    const QPointF centre = QRectF(m_cardOrigin, m_card->image.size()).center();
    painter.save();
    painter.setOpacity(shown);
    // Read from the last call up: the centre moves to the origin, is scaled there and moves back.
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    for (const Shadow& shadow : m_card->shadows)
        painter.drawImage(m_cardOrigin + shadow.offset - QPoint(shadow.image.margin(), shadow.image.margin()),
            shadow.image.image());
    painter.drawImage(m_cardOrigin, m_card->image);
    painter.restore();
}

}  // namespace lumaro
