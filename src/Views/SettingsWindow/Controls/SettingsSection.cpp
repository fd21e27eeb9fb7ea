/*
 * Builds one settings section, a header line over a painted box, and stacks several sections in a
 * scrolling page. Rows go into the box's layout, which also makes them children of the box. The
 * box then finds its rows among those children when it paints, so showing, hiding or adding a row
 * needs no separate list of hairlines.
 */
#include "Views/SettingsWindow/Controls/SettingsSection.h"

#include "Views/SettingsWindow/Controls/PageStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lumaro {

namespace {

constexpr double boxCornerRadius = 7;
constexpr int boxHorizontalPadding = 12;
constexpr int boxVerticalPadding = 4;

// The rounded box behind a section's rows, with a hairline between each two rows.
class SectionBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres the 1 px outline on whole pixels: at x = 0.5 the pen covers
        // exactly 0 to 1, so the edge stays sharp and inside the widget.
        const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(bounds, boxCornerRadius, boxCornerRadius);
        const bool dark = palette().color(QPalette::Window).lightness() < 128;
        painter.fillPath(shape, dark ? PageStyle::primary(palette(), 0.05) : palette().color(QPalette::Base));
        painter.setPen(QPen(PageStyle::primary(palette(), dark ? 0.12 : 0.1), 1));
        painter.drawPath(shape);

        // Without antialiasing, a line at a whole coordinate fills one pixel row instead of
        // blurring over two.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(PageStyle::primary(palette(), dark ? 0.1 : 0.08), 1));
        const QWidget* previous = nullptr;
        for (const QObject* child : children()) {
            const auto* row = qobject_cast<const QWidget*>(child);
            // A hidden row is skipped before it can become the previous one, so its visible
            // neighbours get a single hairline between them. The cast also drops the box's layout,
            // which is a child but no widget.
            if (!row || row->isHidden())
                continue;
            if (previous) {
                // Aims at the gap between the rows: if one ends at 33 and the next starts at 35,
                // (33 + 35 + 1) / 2 gives 34, the free pixel.
                const int y = (previous->geometry().bottom() + row->geometry().top() + 1) / 2;
                painter.drawLine(boxHorizontalPadding, y, width() - boxHorizontalPadding, y);
            }
            previous = row;
        }
    }
};

}  // namespace

SettingsSection::SettingsSection(QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_header(new QHBoxLayout)
    , m_box(new SectionBox(this))
    , m_rows(new QVBoxLayout(m_box))
{
    m_title->setFont(PageStyle::bodyFont(QFont::DemiBold));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setContentsMargins(2, 0, 0, 0);
    m_rows->setContentsMargins(
        boxHorizontalPadding, boxVerticalPadding, boxHorizontalPadding, boxVerticalPadding);
    // This one pixel between rows is where the box draws its hairline.
    m_rows->setSpacing(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_header->setContentsMargins(0, 0, 0, 0);
    m_header->addWidget(m_title);
    // The stretch takes the spare width, so accessories added after it land at the trailing end.
    m_header->addStretch(1);
    layout->addLayout(m_header);
    layout->addWidget(m_box);
}

QWidget* SettingsSection::stackInPage(QWidget* page, std::initializer_list<SettingsSection*> sections)
{
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(20, 14, 20, 14);
    stack->setSpacing(14);
    for (SettingsSection* section : sections) {
        section->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        stack->addWidget(section);
    }
    // Takes the height left over on a tall page, so the sections stay together at the top.
    stack->addStretch(1);

    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    // No Tab stop of its own, which nothing would mark: Tab moves through its controls and scrolls each into
    // view, and the wheel scrolls it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content must have its layout by now, as setWidget relies on it for the size.
    scroll->setWidget(content);
    // The page shows the window's own background, not the scroll area's base colour.
    scroll->viewport()->setBackgroundRole(QPalette::Window);
    content->setBackgroundRole(QPalette::Window);
    // The page must not have a layout yet, so a page can be stacked only once.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return content;
}

void SettingsSection::setTitle(const QString& title)
{
    m_title->setText(title);
    m_box->setAccessibleName(title);
}

void SettingsSection::setHeaderAccessory(QWidget* accessory)
{
    m_header->addWidget(accessory);
}

void SettingsSection::addRow(QWidget* row)
{
    m_rows->addWidget(row);
}

void SettingsSection::addRow(QLayout* row)
{
    auto* widget = new QWidget;
    // Replaces the margins the caller set on the layout, so these rows share the same vertical
    // padding.
    row->setContentsMargins(0, 5, 0, 5);
    widget->setLayout(row);
    addRow(widget);
}

}  // namespace lumaro
