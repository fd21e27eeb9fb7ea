#include <QApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Widgets and fonts need an application object; no display is needed for unit tests.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A death test runs in a fresh copy of this program: a child forked from it would inherit the state of
    // the tests before it without their threads (Qt's D-Bus thread, say), and its exit would wait for them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
