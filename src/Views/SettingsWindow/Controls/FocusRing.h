#pragma once

#include <QPointer>
#include <QWidget>

namespace lumaro {

// A ring in the accent colour around the control of its window that has the keyboard focus, drawn over the
// window: Fusion's own focus marks are faint, and nearly invisible on the dark palette. Like focus marks on
// desktops and the web, it shows while the keyboard is in use (a key pressed in the window since its last
// click) and hides on a click. It follows the control as the page scrolls and is clipped where the control
// is. Controls that draw a ring of their own are left to it.
class FocusRing final : public QWidget {
    Q_OBJECT
public:
    // The ring lives in `window` and follows the focus within it.
    explicit FocusRing(QWidget* window);

    // The control draws its own focus ring; this one stays away from it.
    static void drawnByControl(QWidget* control);
    static bool drawsOwnRing(const QWidget* control);

    // The control ringed now, if any.
    QWidget* ringed() const;
    // The part of the control the ring goes around, in its own coordinates: all of it, but of a tab bar only
    // the current tab.
    static QRect markedArea(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* control);
    void place();

    QPointer<QWidget> m_control;
    // A key was pressed in the window since its last click.
    bool m_keyboard = false;
    // The whole ring in this widget's coordinates; the widget covers only its visible part.
    QRect m_ring;
};

}  // namespace lumaro
