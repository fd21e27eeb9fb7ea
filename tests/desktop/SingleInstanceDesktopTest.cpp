#include "support/DesktopTest.h"

#include "Platform/X11/SingleInstance.h"

#include <QSignalSpy>

using namespace lumaro;

namespace {

const QString identifier = QStringLiteral("com.velderan.lumaro.test-instance");
const int stateMilliseconds = int(std::chrono::milliseconds(stateTimeout).count());

}  // namespace

TEST_F(DesktopTest, ASecondInstanceOnTheDisplayLeavesAndAsksTheFirstToComeForward)
{
    auto first = std::make_unique<SingleInstance>(identifier);
    ASSERT_EQ(first->claim(), SingleInstance::Claim::claimed);
    QSignalSpy activations(first.get(), &SingleInstance::activationRequested);

    // A request that comes before the first instance listens waits for it.
    SingleInstance second(identifier);
    EXPECT_EQ(second.claim(), SingleInstance::Claim::alreadyRunning);
    first->listen();
    EXPECT_TRUE(activations.wait(stateMilliseconds));
    EXPECT_EQ(activations.size(), 1);

    SingleInstance third(identifier);
    EXPECT_EQ(third.claim(), SingleInstance::Claim::alreadyRunning);
    EXPECT_TRUE(activations.wait(stateMilliseconds));
    EXPECT_EQ(activations.size(), 2);

    // Another name is another program.
    SingleInstance other(identifier + QStringLiteral(".other"));
    EXPECT_EQ(other.claim(), SingleInstance::Claim::claimed);

    // Given up early for a program that replaces this one, or freed by the server with the connection.
    first->release();
    auto fourth = std::make_unique<SingleInstance>(identifier);
    EXPECT_EQ(fourth->claim(), SingleInstance::Claim::claimed);
    fourth.reset();
    SingleInstance fifth(identifier);
    EXPECT_EQ(fifth.claim(), SingleInstance::Claim::claimed);
}
