#pragma once

#include <QComboBox>

namespace lumaro {

// A pop-up picker of a settings page. The mouse wheel changes it only while it has the keyboard focus, which
// a click or Tab gives it; otherwise the wheel scrolls the page, so a pointer resting on a picker while the
// page scrolls never changes a setting. Assistive technologies read it by what it is for, its accessible name
// (or the label it is the buddy of), with the shown item as its value.
class PopUpPicker : public QComboBox {
    Q_OBJECT
public:
    explicit PopUpPicker(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace lumaro
