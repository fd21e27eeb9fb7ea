// lumaro-test-app: a small Qt Widgets program for the desktop tests (see TestAppWindow.h).
//   lumaro-test-app --title TEXT --geometry WIDTHxHEIGHT+X+Y [--minimized] [--controls N]
// The geometry is the client area in root pixels; N counts the window's controls in all (at least 3).
#include "TestAppWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <cstdio>

int main(int argc, char** argv)
{
    // One X pixel is one Qt pixel, so reported rectangles are root pixels.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);

    QCommandLineParser parser;
    const QCommandLineOption title(QStringLiteral("title"), QStringLiteral("Window title."),
        QStringLiteral("text"), QStringLiteral("lumaro-test-app"));
    const QCommandLineOption geometry(QStringLiteral("geometry"),
        QStringLiteral("Client area in root pixels."), QStringLiteral("WIDTHxHEIGHT+X+Y"),
        QStringLiteral("400x300+100+100"));
    const QCommandLineOption minimized(QStringLiteral("minimized"), QStringLiteral("Start minimized."));
    const QCommandLineOption controls(QStringLiteral("controls"),
        QStringLiteral("Controls of the window in all: labels, buttons and fields follow the first three."),
        QStringLiteral("count"), QStringLiteral("3"));
    parser.addOptions({title, geometry, minimized, controls});
    parser.addHelpOption();
    parser.process(application);

    static const QRegularExpression pattern(QStringLiteral("^(\\d+)x(\\d+)([+-]\\d+)([+-]\\d+)$"));
    const auto match = pattern.match(parser.value(geometry));
    if (!match.hasMatch()) {
        std::fputs("lumaro-test-app: --geometry wants WIDTHxHEIGHT+X+Y\n", stderr);
        return 2;
    }

    TestAppWindow window(parser.value(title), parser.value(controls).toInt());
    window.setGeometry(match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(),
        match.captured(2).toInt());
    window.present(parser.isSet(minimized));
    return application.exec();
}
