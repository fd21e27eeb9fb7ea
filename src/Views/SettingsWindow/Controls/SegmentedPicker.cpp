#include "Views/SettingsWindow/Controls/SegmentedPicker.h"

#include "Views/SettingsWindow/Controls/ControlAccessibility.h"
#include "Views/SettingsWindow/Controls/PageStyle.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace lumaro {

SegmentedPicker::SegmentedPicker(std::vector<int> values, std::function<void(int)> picked, QWidget* parent)
    : QWidget(parent)
    , m_values(std::move(values))
    , m_buttons(new QButtonGroup(this))
{
    ControlAccessibility::install();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_buttons->setExclusive(true);
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        auto* segment = new QPushButton(this);
        segment->setCheckable(true);
        // Read as radio buttons; the group keeps one chosen.
        segment->setAutoExclusive(true);
        segment->setAutoDefault(false);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_buttons->addButton(segment, m_values[i]);
        layout->addWidget(segment);
    }
    // A segment becoming chosen is the one event every way of choosing has in common; a click on the chosen
    // segment chooses nothing.
    connect(
        m_buttons, &QButtonGroup::idToggled, this, [picked = std::move(picked), this](int value, bool on) {
            showChosen();
            if (!on)
                return;
            // Handled once the event has ended: storing the value redraws the page, and with it this picker.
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
    if (QAbstractButton* segment = m_buttons->button(value)) {
        const QSignalBlocker blocker(m_buttons);
        segment->setChecked(true);
    }
    showChosen();
}

int SegmentedPicker::value() const
{
    return m_buttons->checkedId();
}

void SegmentedPicker::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showChosen();
}

void SegmentedPicker::showChosen()
{
    // Only the chosen segment has colours of its own; the others follow the window's palette.
    QPalette chosen;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        chosen.setColor(group, QPalette::Button, PageStyle::accent(palette()));
        chosen.setColor(group, QPalette::ButtonText, Qt::white);
    }
    // Like a group of radio buttons, the picker is one Tab stop, at its chosen segment (the first while none
    // is chosen); the arrow keys move between the segments.
    const QList<QAbstractButton*> segments = m_buttons->buttons();
    QAbstractButton* stop = m_buttons->checkedButton() ? m_buttons->checkedButton() : segments.value(0);
    for (QAbstractButton* segment : segments) {
        segment->setPalette(segment->isChecked() ? chosen : QPalette());
        segment->setFocusPolicy(segment == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

}  // namespace lumaro
