#include "support/DesktopTest.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Off the test desktop every test skips itself; offscreen keeps the application object constructible.
    if (!lumaro::isOnTestDesktop())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // One X pixel is one point, as in the application.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
