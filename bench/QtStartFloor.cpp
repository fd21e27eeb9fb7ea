// For scale in the start-up rows: a Qt Widgets program that makes its application object on the display, as
// Lumaro does before anything of its own can run, and ends.
#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    // The program's own settings for Qt.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QApplication application(argc, argv);
    return EXIT_SUCCESS;
}
