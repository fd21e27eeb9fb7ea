#include "support/DesktopTest.h"

#include "Platform/X11/X11Connection.h"

#include <QScopeGuard>

#include <future>

using namespace lumaro;

// A connection made while the environment holds still is set up on another thread whatever the environment
// holds by then: the program's start-up sets up its connections while Qt's application object changes it.
TEST_F(DesktopTest, AConnectionIsSetUpOnAnotherThreadWithoutTheEnvironment)
{
    X11Connection::Made made = X11Connection::connect();
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray authority = qgetenv("XAUTHORITY");
    const auto restore = qScopeGuard([&] {
        qputenv("DISPLAY", display);
        if (authority.isNull())
            qunsetenv("XAUTHORITY");
        else
            qputenv("XAUTHORITY", authority);
    });
    qunsetenv("DISPLAY");
    qputenv("XAUTHORITY", "/nonexistent/.Xauthority");

    QString error;
    const auto connection
        = std::async(std::launch::async, [&] { return X11Connection::setUp(std::move(made), &error); }).get();
    ASSERT_TRUE(connection) << error.toStdString();
    EXPECT_EQ(connection->root(), root());
    EXPECT_FALSE(connection->hasError());
}
