/*
 * Checks that focusChangeFrom turns the sender, path and arguments of a state-changed signal into
 * a focus change, or into nothing when the signal concerns another state or is incomplete.
 */
#include "Platform/AtSpi/AtSpiFocusSubscriber.h"

#include <QDBusVariant>

#include <gtest/gtest.h>

using namespace lumaro;

namespace {

const QString sender = QStringLiteral(":1.7");
const QString path = QStringLiteral("/org/a11y/atspi/accessible/11");

}  // namespace

TEST(AtSpiFocusSubscriberTest, ReadsFocusChangesOutOfStateChangedSignals)
{
    const QVariant anyData = QVariant::fromValue(QDBusVariant(0));
    struct Case {
        const char* name;
        QString sender;
        QList<QVariant> arguments;
        std::optional<AccessibleFocusChange> expected;
    };
    // The first argument names the state, and the second tells whether it was gained (1) or lost
    // (0). The text "1" is turned down although QVariant could convert it to a number, so the
    // argument's type counts. Without a sender there is no bus name to reach the object by, so the
    // result is empty.
    const Case cases[] = {
        {"focus gained", sender, {QStringLiteral("focused"), 1, 0, anyData},
            AccessibleFocusChange {{sender, path}, true}},
        {"focus lost", sender, {QStringLiteral("focused"), 0, 0, anyData},
            AccessibleFocusChange {{sender, path}, false}},
        {"another state", sender, {QStringLiteral("checked"), 1, 0, anyData}, std::nullopt},
        {"a detail that is no number", sender, {QStringLiteral("focused"), QStringLiteral("1")},
            std::nullopt},
        {"too few arguments", sender, {QStringLiteral("focused")}, std::nullopt},
        {"no sender", QString(), {QStringLiteral("focused"), 1, 0, anyData}, std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(focusChangeFrom(test.sender, path, test.arguments), test.expected);
    }
}
