/*
 * Lays out a titled form section as a label above a painted card. Rows passed to addRow() go into
 * the card's own vertical layout, each preceded by a separator unless it is the first.
 */
#include "Views/SettingsWindow/FormSection.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace lumaro {

namespace {

constexpr qreal cornerRadius = 8;

// The card behind a section's rows, drawn in the palette's base colour with a hairline border.
class SectionCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Mid), 1));
        // A dark card sits a step lighter than the window, so controls drawn on it keep their outlines.
        const QColor window = palette().color(QPalette::Window);
        // The colour is picked at paint time, so a palette change shows at the next repaint. A
        // window of grey 50 is below 128 and gives a card of grey 61.
        painter.setBrush(window.lightness() < 128 ? window.lighter(122) : palette().color(QPalette::Base));
        // A one pixel pen straddles its path, so the half pixel inset keeps the whole border
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    }
};

}  // namespace

FormSection::FormSection(QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_card(new SectionCard(this))
    , m_rows(new QVBoxLayout(m_card))
{
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setTextFormat(Qt::PlainText);
    m_rows->setContentsMargins(12, 8, 12, 8);
    m_rows->setSpacing(6);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_title);
    layout->addWidget(m_card);
}

void FormSection::setTitle(const QString& title)
{
    m_title->setText(title);
    // A hidden label takes no room in the layout, so an untitled section begins at its card.
    m_title->setVisible(!title.isEmpty());
    m_card->setAccessibleName(title);
}

void FormSection::addRow(QWidget* row)
{
    addSeparatorIfNeeded();
    m_rows->addWidget(row);
}

void FormSection::addRow(QLayout* row)
{
    addSeparatorIfNeeded();
    m_rows->addLayout(row);
}

void FormSection::addSeparatorIfNeeded()
{
    // The count includes earlier separators, but only zero matters: three rows end up as five
    // items, with no line before the first or after the last.
    if (m_rows->count() == 0)
        return;
    auto* line = new QFrame(m_card);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Midlight);
    m_rows->addWidget(line);
}

}  // namespace lumaro
