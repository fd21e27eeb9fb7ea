#include "Settings/UserDefaults.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // One X pixel is one point everywhere in Lumaro.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumaro"));
    QApplication::setQuitOnLastWindowClosed(false);
    return 0;
}
