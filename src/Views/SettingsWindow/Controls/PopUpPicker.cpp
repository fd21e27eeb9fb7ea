#include "Views/SettingsWindow/Controls/PopUpPicker.h"

#include "Views/SettingsWindow/Controls/ControlAccessibility.h"

#include <QWheelEvent>

namespace lumaro {

PopUpPicker::PopUpPicker(QWidget* parent)
    : QComboBox(parent)
{
    ControlAccessibility::install();
    setFocusPolicy(Qt::StrongFocus);
}

void PopUpPicker::wheelEvent(QWheelEvent* event)
{
    // Ignored, the event goes on to the page, which scrolls.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

}  // namespace lumaro
