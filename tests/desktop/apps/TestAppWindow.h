#pragma once

#include <QByteArray>
#include <QWidget>

class QSocketNotifier;

// The desktop tests' own application window: a line edit, a text area and a button; with more controls asked
// for, these and as many more labels, buttons and fields after them are siblings in a scroll area, a wide
// accessible tree. Reports on stdout
// once the window manager has it, and answers commands from stdin, one per line:
//   "focus?"  ->  "focus <widget> <x> <y> <width> <height>" (root pixels), or "focus none" while no widget of
//                 it has the keyboard focus. Widgets: line-edit, text-edit, button, and control-N for the
//                 further controls (N counts from 4).
//   "focus <widget>"  ->  gives that widget the keyboard focus, scrolled into view, then answers as
//                 "focus?"; while the window is not active the widget takes the focus once it is.
//   "text?"   ->  "text <the line edit's text>".
// The program quits when stdin closes, so a test that goes away takes it along.
class TestAppWindow : public QWidget {
public:
    // `controls`: the controls of the window in all, the line edit, text area and button included.
    TestAppWindow(const QString& title, int controls);

    // Shows the window; "ready <window id>" follows once it is mapped, or once the window manager has
    // minimized it (unmapped it again).
    void present(bool minimized);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reportReady();
    void readCommands();
    QByteArray answer(const QByteArray& command);

    QSocketNotifier* m_input;
    QByteArray m_pending;
    bool m_minimizeWhenShown = false;
    bool m_minimizing = false;
    bool m_reported = false;
};
