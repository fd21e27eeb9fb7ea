// lumaro-accessible-form: a window of another process with a line edit, a text area and a button, for the
// accessibility desktop tests. Start it with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
//   lumaro-accessible-form WIDTHxHEIGHT+X+Y      (the client area in root pixels)
// Prints "ready <window id>" once the window is shown, then answers each "focus?" line on stdin with
// "focus <line-edit|text-edit|button> <x> <y> <width> <height>" (root pixels) or "focus none". Quits when
// stdin closes, so a test that goes away takes it along.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWidget>

#include <unistd.h>

#include <cstdio>

namespace {

void writeLine(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray focusAnswer()
{
    const QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return "focus none";
    const QRect area(focused->mapToGlobal(QPoint(0, 0)), focused->size());
    return "focus " + focused->objectName().toUtf8() + ' ' + QByteArray::number(area.x()) + ' '
        + QByteArray::number(area.y()) + ' ' + QByteArray::number(area.width()) + ' '
        + QByteArray::number(area.height());
}

template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

int main(int argc, char** argv)
{
    // One X pixel is one Qt pixel, so reported rectangles are root pixels.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);

    static const QRegularExpression pattern(QStringLiteral("^(\\d+)x(\\d+)\\+(\\d+)\\+(\\d+)$"));
    const auto match = pattern.match(application.arguments().value(1));
    if (!match.hasMatch()) {
        std::fputs("usage: lumaro-accessible-form WIDTHxHEIGHT+X+Y\n", stderr);
        return 2;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Accessible form"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(named(new QLineEdit, "line-edit"));
    layout->addWidget(named(new QPlainTextEdit, "text-edit"));
    layout->addWidget(named(new QPushButton(QStringLiteral("Button")), "button"));
    window.setGeometry(match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(),
        match.captured(2).toInt());

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            input.setEnabled(false);
            QApplication::quit();
            return;
        }
        pending.append(buffer, count);
        for (auto end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            writeLine(
                pending.left(end).trimmed() == "focus?" ? focusAnswer() : QByteArray("unknown command"));
            pending.remove(0, end + 1);
        }
    });

    window.show();
    writeLine("ready " + QByteArray::number(window.winId()));
    return application.exec();
}
