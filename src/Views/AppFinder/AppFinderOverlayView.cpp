/*
 * Renders the whole card into one image whenever a presentation arrives, so that painting merely
 * copies finished images. setPresentation() sizes the view, draws the card, centres it, rebuilds
 * the shadows, refreshes the accessible texts and then announces the new shape. paintEvent() and
 * opaqueShape() read the state left by that call, which the constructor makes before either can be
 * used.
 */
#include "Views/AppFinder/AppFinderOverlayView.h"

#include "Platform/Localizer.h"
#include "Views/Overlays/OverlayCardStyle.h"
#include "Views/Shell/NamedImages.h"

#include <QFileInfo>
#include <QIcon>
#include <QPaintEvent>

#include <cmath>

namespace lumaro {

namespace {

constexpr int padding = 14;
constexpr int spacing = 8;
constexpr int letterPixelSize = 26;
constexpr int rowHeight = 30;
constexpr int rowPadding = 10;
constexpr int rowSpacing = 8;
constexpr int iconWidth = 18;
constexpr int namePixelSize = 14;
constexpr double rowCornerRadius = 6;
constexpr double selectedRowOpacity = 0.86;

// A rounded design where one is installed; the system font's bold face otherwise.
QFont letterFont()
{
    QFont font = overlaySystemFont(letterPixelSize, QFont::Bold);
    // Families are tried in order, so the system family has to come last to serve as the fallback.
    font.setFamilies({QStringLiteral("Nunito"), QStringLiteral("Quicksand"), QStringLiteral("Varela Round"),
        font.family()});
    return font;
}

// The application's own icon from its desktop entry, else none.
QPixmap applicationIcon(const QString& iconName, int size, qreal devicePixelRatio)
{
    if (iconName.isEmpty())
        return {};
    // A desktop entry may give either a full path or a theme icon's name; anything that is not an
    // absolute path is looked up in the theme.
    const QIcon icon = QFileInfo(iconName).isAbsolute() ? QIcon(iconName) : QIcon::fromTheme(iconName);
    if (icon.isNull())
        return {};
    return icon.pixmap(QSize(size, size), devicePixelRatio);
}

QImage card(const AppFinderOverlayPresentation& presentation, const OverlayPalette& palette)
{
    const QFont letter = letterFont();
    const double letterHeight = std::ceil(QFontMetricsF(letter).height());
    const int rows = static_cast<int>(presentation.candidates.size());
    // Each row brings the gap above it, so a card without candidates ends right below the letter.
    // With a letter 36 high and three rows this is 36 + 3 * 38 = 150, and the card is 150 + 28 =
    // 178 high.
    const int contentHeight = int(letterHeight) + rows * (rowHeight + spacing);
    const QSize size(AppFinderOverlayView::cardWidth, contentHeight + 2 * padding);

    QImage image = transparentCardImage(size);
    QPainter painter(&image);
    painter.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paintCardBackground(painter, size, palette);

    const double contentWidth = size.width() - 2 * padding;
    painter.setPen(palette.primary);
    painter.setFont(letter);
    painter.drawText(
        QRectF(padding, padding, contentWidth, letterHeight), Qt::AlignCenter, QString(presentation.initial));

    // Must agree with the height computed above. In the same example the rows start at 58, 96 and
    // 134, and the last one ends at 164, leaving exactly the bottom padding of 14.
    double y = padding + letterHeight + spacing;
    for (const AppFinderOverlayCandidate& candidate : presentation.candidates) {
        const QRectF row(padding, y, contentWidth, rowHeight);
        if (candidate.isSelected) {
            QPainterPath path;
            path.addRoundedRect(row, rowCornerRadius, rowCornerRadius);
            painter.fillPath(path, withAlpha(palette.tint, selectedRowOpacity));
        }
        const QColor foreground = candidate.isSelected ? QColor(Qt::white) : palette.primary;
        // The icon is centred in the row's height: (30 - 18) / 2 leaves 6 above and below it.
        const QRectF iconArea(
            row.left() + rowPadding, row.top() + (rowHeight - iconWidth) / 2.0, iconWidth, iconWidth);
        const QPixmap icon = applicationIcon(candidate.iconName, iconWidth, 2.0);
        if (!icon.isNull()) {
            // The pixmap is requested at twice the logical size for sharpness, so its full pixel
            // rectangle is the source and gets scaled into the 18 by 18 area.
            painter.drawPixmap(iconArea, icon, QRectF(icon.rect()));
        } else {
            const QString symbol = candidate.isSelected ? QStringLiteral("app.fill") : QStringLiteral("app");
            const QPixmap generic = NamedImages::symbol(symbol, iconWidth, foreground, 2.0);
            painter.drawPixmap(iconArea, generic, QRectF(generic.rect()));
        }

        const QFont font
            = overlaySystemFont(namePixelSize, candidate.isSelected ? QFont::DemiBold : QFont::Normal);
        const double nameLeft = iconArea.right() + rowSpacing;
        // With a content width of 292 the row spans 14 to 306. The name starts at 14 + 10 + 18 + 8
        // = 50 and ends at 296, which leaves 246 for the text.
        const double nameWidth = row.right() - rowPadding - nameLeft;
        painter.setFont(font);
        painter.setPen(foreground);
        // One line of plain text, cut with an ellipsis when it is too long.
        painter.drawText(QRectF(nameLeft, row.top(), nameWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(font).elidedText(candidate.name, Qt::ElideRight, nameWidth));
        y += rowHeight + spacing;
    }
    return image;
}

}  // namespace

AppFinderOverlayView::AppFinderOverlayView(const AppFinderOverlayPresentation& presentation,
    ColorScheme scheme, bool translucent, const Localizer& localizer, QWidget* parent)
    : QWidget(parent)
    , m_localizer(localizer)
    , m_translucent(translucent)
{
    setObjectName(QStringLiteral("appFinderOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Needs m_localizer and m_translucent, which the initialiser list has set by now.
    setPresentation(presentation, scheme);
}

// Fractional screen sizes are rounded to the nearest pixel, and a side never falls below 1. The
// steps build on each other: the origin needs both the view's size and the new card, and the
// shadows are made from that card.
void AppFinderOverlayView::setPresentation(
    const AppFinderOverlayPresentation& presentation, ColorScheme scheme)
{
    // The view is exactly its screen's size, so the card sits in the centre of every screen.
    resize(std::max(1, int(std::lround(presentation.screenFrame.width()))),
        std::max(1, int(std::lround(presentation.screenFrame.height()))));
    const OverlayPalette palette = overlayPalette(scheme, m_translucent);
    m_card = card(presentation, palette);
    // A card taller than the view gets a negative y here and so loses about as much at the top as
    // at the bottom.
    m_cardOrigin = QPoint((width() - m_card.width()) / 2, (height() - m_card.height()) / 2);
    // Shadows belong to the previous card's outline; without clearing them, each update would
    // stack more on top.
    m_shadows.clear();
    if (m_translucent) {
        // Painted in this order: a soft black shadow 10 pixels lower at alpha 61 (0.24 * 255, cut
        // to an integer), then a faint white edge 1 pixel higher at alpha 20.
        m_shadows.push_back({DropShadow(m_card, 24, QColor(0, 0, 0, int(0.24 * 255))), {0, 10}});
        m_shadows.push_back({DropShadow(m_card, 1, QColor(255, 255, 255, int(0.08 * 255))), {0, -1}});
    }

    QStringList rows;
    QString selected;
    for (const AppFinderOverlayCandidate& candidate : presentation.candidates) {
        rows << candidate.name;
        if (candidate.isSelected)
            selected = candidate.name;
    }
    setAccessibleName(m_localizer.text(
        QT_TRANSLATE_NOOP("Lumaro", "Applications starting with %@"), {QString(presentation.initial)}));
    // Without a selected name the description is just the list. If several candidates were marked
    // as selected, the last one would be named.
    setAccessibleDescription(selected.isEmpty()
            ? rows.join(QStringLiteral(", "))
            : m_localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%@ (selected: %@)"),
                {rows.join(QStringLiteral(", ")), selected}));
    update();
    // Comes last because a listener may call opaqueShape() at once, which reads the new card and
    // origin.
    emit opaqueShapeChanged();
}

QRegion AppFinderOverlayView::opaqueShape() const
{
    return roundedCardRegion(cardGeometry());
}

void AppFinderOverlayView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A shadow image is larger than the card by its margin on each side, so it starts that much
    // further up and left. The card is drawn afterwards and covers the shadows' middle.
    for (const Shadow& shadow : m_shadows)
        painter.drawImage(m_cardOrigin + shadow.offset - QPoint(shadow.image.margin(), shadow.image.margin()),
            shadow.image.image());
    painter.drawImage(m_cardOrigin, m_card);
}

}  // namespace lumaro
