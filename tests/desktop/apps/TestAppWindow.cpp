#include "TestAppWindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWindow>

#include <unistd.h>

#include <cstdio>

namespace {

// The controls every window has: the line edit, the text area and the button.
constexpr int ownControls = 3;
constexpr int columns = 3;

void writeLine(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The window's own controls and, after them, labels, buttons and fields in turn, all children of one widget
// in a scroll area, so the controls are siblings in an accessible child list as long as their number.
QScrollArea* scrolledControls(const QList<QWidget*>& own, int extra)
{
    auto* holder = new QWidget;
    auto* grid = new QGridLayout(holder);
    for (int index = 0; index < own.size() + extra; ++index) {
        const QString text = QStringLiteral("Control %1").arg(index + 1);
        QWidget* control = index < own.size() ? own[index] : nullptr;
        if (!control) {
            switch (index % columns) {
            case 0: control = new QLabel(text); break;
            case 1: control = new QPushButton(text); break;
            default: control = new QLineEdit(text); break;
            }
            control->setObjectName(QStringLiteral("control-%1").arg(index + 1));
        }
        grid->addWidget(control, index / columns, index % columns);
    }
    auto* area = new QScrollArea;
    area->setWidget(holder);
    return area;
}

}  // namespace

TestAppWindow::TestAppWindow(const QString& title, int controls)
    : m_input(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this))
{
    setWindowTitle(title);
    auto* lineEdit = new QLineEdit;
    lineEdit->setObjectName(QStringLiteral("line-edit"));
    auto* textEdit = new QPlainTextEdit;
    textEdit->setObjectName(QStringLiteral("text-edit"));
    auto* button = new QPushButton(QStringLiteral("Button"));
    button->setObjectName(QStringLiteral("button"));
    auto* layout = new QVBoxLayout(this);
    if (controls > ownControls) {
        layout->addWidget(scrolledControls({lineEdit, textEdit, button}, controls - ownControls));
    } else {
        layout->addWidget(lineEdit);
        layout->addWidget(textEdit);
        layout->addWidget(button);
    }
    // The line edit has the focus, whatever comes first in the focus chain.
    lineEdit->setFocus();
    connect(m_input, &QSocketNotifier::activated, this, &TestAppWindow::readCommands);
}

void TestAppWindow::present(bool minimized)
{
    m_minimizeWhenShown = minimized;
    show();
    windowHandle()->installEventFilter(this);
}

bool TestAppWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Minimized the way a user does it, once the window is up: Qt does not always ask the window manager
    // for an iconic start. The window manager unmaps the window it minimizes.
    if (event->type() == QEvent::Expose) {
        const bool exposed = windowHandle()->isExposed();
        if (exposed && m_minimizeWhenShown) {
            m_minimizeWhenShown = false;
            m_minimizing = true;
            showMinimized();
        } else if (exposed != m_minimizing) {
            reportReady();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TestAppWindow::reportReady()
{
    if (m_reported)
        return;
    m_reported = true;
    writeLine("ready " + QByteArray::number(winId()));
}

void TestAppWindow::readCommands()
{
    char buffer[256];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) {
        m_input->setEnabled(false);
        QApplication::quit();
        return;
    }
    m_pending.append(buffer, count);
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        writeLine(answer(m_pending.left(end).trimmed()));
        m_pending.remove(0, end + 1);
    }
}

QByteArray TestAppWindow::answer(const QByteArray& command)
{
    if (command == "text?")
        return "text " + findChild<QLineEdit*>(QStringLiteral("line-edit"))->text().toUtf8();
    if (command.startsWith("focus ")) {
        auto* widget = findChild<QWidget*>(QString::fromUtf8(command.mid(6)));
        if (!widget)
            return "unknown widget";
        widget->setFocus(Qt::OtherFocusReason);
        // As when the user tabs there: a control in the scroll area is scrolled into view.
        if (auto* area = findChild<QScrollArea*>())
            area->ensureWidgetVisible(widget);
    } else if (command != "focus?") {
        return "unknown command";
    }
    const QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return "focus none";
    const QRect area(focused->mapToGlobal(QPoint(0, 0)), focused->size());
    return "focus " + focused->objectName().toUtf8() + ' ' + QByteArray::number(area.x()) + ' '
        + QByteArray::number(area.y()) + ' ' + QByteArray::number(area.width()) + ' '
        + QByteArray::number(area.height());
}
