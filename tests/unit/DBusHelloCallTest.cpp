#include "Platform/DBus/DBusHelloCall.h"
#include "support/BusMessages.h"

#include <gtest/gtest.h>

namespace lumaro {
namespace dbus_hello_call_test {

using testing::busMessage;
using testing::BusMessageType;
using Answer = DBusHelloCall::Answer;

// The bus's messages come as the socket hands them over: any piece may end anywhere, and a message that is
// not the answer, its body included, is stepped over.
TEST(DBusHelloCallTest, TheAnswerCountsOnceItsHeaderHasComeWhole)
{
    const QByteArray signal = busMessage(BusMessageType::signal, std::nullopt, QByteArray(300, 'n'));
    const QByteArray reply = busMessage(BusMessageType::methodReturn, 1, ":1.7");
    // The reply's body: the length of its text, then the text.
    const qsizetype answeredAfter = signal.size() + reply.lastIndexOf(":1.7") - 4;
    const QByteArray bytes = signal + reply;
    DBusHelloCall hello;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const Answer answer = hello.take(bytes.mid(i, 1));
        if (i + 1 < answeredAfter) {
            ASSERT_EQ(answer, Answer::pending) << "at byte " << i;
        } else {
            EXPECT_EQ(answer, Answer::answered) << "at byte " << i;
            return;
        }
    }
    FAIL() << "never answered";
}

}  // namespace dbus_hello_call_test
}  // namespace lumaro
