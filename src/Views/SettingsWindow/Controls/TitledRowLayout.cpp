/*
 * Arranges two items by their index: 0 is the title, 1 the controls. Both heightForWidth and
 * setGeometry ask fitsSideBySide which arrangement applies, so the height reserved for a width
 * matches what is placed there. A change to one arrangement has to be made in both methods.
 */
#include "Views/SettingsWindow/Controls/TitledRowLayout.h"

#include <QWidget>

#include <algorithm>

namespace lumaro {

namespace {

constexpr int defaultGap = 8;
// Between the title and the controls under it.
constexpr int stackedGap = 4;

}  // namespace

TitledRowLayout::TitledRowLayout(QWidget* parent)
    : QLayout(parent)
{
}

TitledRowLayout::~TitledRowLayout()
{
    // The layout owns its items, and takeAt hands that ownership over, so each one is deleted
    // here.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TitledRowLayout::addLayout(QLayout* controls)
{
    // Adopts the layout first, so that its widgets get the right parent; addItem only stores the
    // pointer.
    addChildLayout(controls);
    addItem(controls);
}

void TitledRowLayout::addItem(QLayoutItem* item)
{
    m_items.push_back(item);
    invalidate();
}

int TitledRowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* TitledRowLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? m_items[std::size_t(index)] : nullptr;
}

QLayoutItem* TitledRowLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = m_items[std::size_t(index)];
    m_items.erase(m_items.begin() + index);
    invalidate();
    return item;
}

int TitledRowLayout::gap() const
{
    // A negative spacing means that none is available; zero is a real choice and is kept.
    return spacing() >= 0 ? spacing() : defaultGap;
}

QSize TitledRowLayout::titleSize() const
{
    return count() > 0 ? m_items[0]->sizeHint() : QSize();
}

QSize TitledRowLayout::controlsSize() const
{
    // Controls that are all hidden count as 0 by 0. A default QSize would be -1 by -1 and distort
    // the sums.
    return count() > 1 && !m_items[1]->isEmpty() ? m_items[1]->sizeHint() : QSize(0, 0);
}

bool TitledRowLayout::fitsSideBySide(int innerWidth) const
{
    // With a title 120 wide, a gap of 8 and controls 80 wide, both fit from an inner width of 208.
    return titleSize().width() + gap() + controlsSize().width() <= innerWidth;
}

QSize TitledRowLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const QSize title = titleSize();
    const QSize controls = controlsSize();
    return QSize(title.width() + gap() + controls.width(), std::max(title.height(), controls.height()))
        .grownBy(margins);
}

QSize TitledRowLayout::minimumSize() const
{
    const QMargins margins = contentsMargins();
    const QSize title = titleSize();
    const QSize controls = controlsSize();
    // The width is that of the wider item, since the two may be stacked. The extra height of
    // stacking is reported by heightForWidth instead.
    return QSize(std::max(title.width(), controls.width()), std::max(title.height(), controls.height()))
        .grownBy(margins);
}

Qt::Orientations TitledRowLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool TitledRowLayout::hasHeightForWidth() const
{
    return true;
}

int TitledRowLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const QSize title = titleSize();
    const QSize controls = controlsSize();
    // With a title 16 high and controls 24 high, the row needs 24 side by side but 16 + 4 + 24 =
    // 44 when stacked, plus the margins.
    const int height = fitsSideBySide(width - margins.left() - margins.right())
        ? std::max(title.height(), controls.height())
        : title.height() + stackedGap + controls.height();
    return height + margins.top() + margins.bottom();
}

void TitledRowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    if (count() < 2)
        return;
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const QSize title = titleSize();
    const QSize controls = controlsSize();
    const int controlsWidth = std::min(controls.width(), inner.width());
    if (fitsSideBySide(inner.width())) {
        const int height = std::max(title.height(), controls.height());
        m_items[0]->setGeometry(QRect(inner.left(), inner.top() + (height - title.height()) / 2,
            inner.width() - gap() - controlsWidth, title.height()));
        // QRect's right() is the last pixel inside, hence the + 1: in a row 300 wide from 0,
        // controls 80 wide start at 299 + 1 - 80 = 220, which is 8 after the title's 212.
        m_items[1]->setGeometry(QRect(inner.right() + 1 - controlsWidth,
            inner.top() + (height - controls.height()) / 2, controlsWidth, controls.height()));
        return;
    }
    m_items[0]->setGeometry(QRect(inner.topLeft(), QSize(inner.width(), title.height())));
    m_items[1]->setGeometry(QRect(inner.right() + 1 - controlsWidth,
        inner.top() + title.height() + stackedGap, controlsWidth, controls.height()));
}

}  // namespace lumaro
