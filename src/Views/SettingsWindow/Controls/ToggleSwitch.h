#pragma once

#include <QAbstractButton>

namespace lumaro {

// A small on/off switch: a pill whose knob sits right when on. Keyboard-usable like any button
// (Space flips it); its accessible name is its title.
class ToggleSwitch final : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace lumaro
