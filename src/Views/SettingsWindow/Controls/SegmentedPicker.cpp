#include "Views/SettingsWindow/Controls/SegmentedPicker.h"

#include "Views/SettingsWindow/Controls/PageStyle.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

namespace lumaro {

SegmentedPicker::SegmentedPicker(std::vector<int> values, std::function<void(int)> picked, QWidget* parent)
    : QWidget(parent)
    , m_values(std::move(values))
    , m_buttons(new QButtonGroup(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_buttons->setExclusive(true);
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        auto* segment = new QPushButton(this);
        segment->setCheckable(true);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_buttons->addButton(segment, m_values[i]);
        layout->addWidget(segment);
    }
    connect(m_buttons, &QButtonGroup::idClicked, this, [picked = std::move(picked), this](int value) {
        // Handled once the click has ended: storing the value redraws the page, and with it this picker.
        QTimer::singleShot(0, this, [picked, value] { picked(value); });
    });
}

void SegmentedPicker::setTitles(const QStringList& titles, const QString& title)
{
    const QList<QAbstractButton*> segments = m_buttons->buttons();
    for (qsizetype i = 0; i < segments.size() && i < titles.size(); ++i) {
        segments[i]->setText(titles[i]);
        segments[i]->setAccessibleName(titles[i]);
        segments[i]->setAccessibleDescription(title);
    }
    setAccessibleName(title);
}

void SegmentedPicker::setValue(int value)
{
    if (QAbstractButton* segment = m_buttons->button(value))
        segment->setChecked(true);
    // The chosen segment on the accent colour, as the window's palette has it now.
    for (QAbstractButton* segment : m_buttons->buttons()) {
        QPalette colours = palette();
        if (segment->isChecked()) {
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                colours.setColor(group, QPalette::Button, PageStyle::accent(colours));
                colours.setColor(group, QPalette::ButtonText, Qt::white);
            }
        }
        segment->setPalette(colours);
    }
}

int SegmentedPicker::value() const
{
    return m_buttons->checkedId();
}

}  // namespace lumaro
