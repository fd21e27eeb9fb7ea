#pragma once

#include <QByteArray>

namespace lumaro {

// The first call of every connection to a bus, Hello, and the wait for its answer. A bus whose process
// hangs may still get through the authentication (a listener that another process answers for it does),
// so only an answered call shows that it serves calls.
class DBusHelloCall {
public:
    enum class Answer { pending, answered, broken };

    // The call as a client sends it after the authentication.
    static QByteArray message();

    // Takes the bus's next bytes: answered once a reply or an error to the call has come, whatever came
    // before it; broken when what came cannot be a bus's messages.
    Answer take(const QByteArray& received);

private:
    // What came and was not looked at yet: the start of a message whose header is not whole.
    QByteArray m_unread;
    // What is left of the body of a message that is not the answer.
    qint64 m_bodyLeft = 0;
};

}  // namespace lumaro
