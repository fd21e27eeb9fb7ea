#include "Platform/X11/X11Connection.h"
#include "fakes/SilentXServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

using namespace lumaro;
using lumaro::testing::SilentXServer;

TEST(X11ConnectionTest, AServerThatTakesTheConnectionButNeverAnswersIsGivenUp)
{
    SilentXServer server;
    ASSERT_FALSE(server.display().isEmpty());
    const QByteArray display = server.display().toLatin1();
    QString error;

    // On a thread of its own, so that a connection that waits for good fails the test instead of holding it:
    // after a long while the server goes, which lets the connection go.
    auto opening
        = std::async(std::launch::async, [&] { return X11Connection::open(display.constData(), &error); });
    if (opening.wait_for(std::chrono::seconds(60)) == std::future_status::timeout) {
        ADD_FAILURE() << "still waiting for the server's answer";
        server.close();
    }
    EXPECT_FALSE(opening.get());
    EXPECT_EQ(
        error, QStringLiteral("Cannot use the X display \"%1\": no X server answered").arg(server.display()));
}
