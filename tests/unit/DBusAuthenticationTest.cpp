/*
 * Plays the bus's side of the D-Bus authentication conversation by handing its lines straight to
 * DBusAuthentication, with no socket involved. start() gives the client's opening bytes; each
 * take() gets one bus line without its line end and returns a step: its kind says whether to send,
 * go on or give up, and its line holds the bytes to send. What the client answers depends on the
 * lines it took before, so their order matters. The cookie tests also need a keyring file, written
 * to a temporary directory first.
 */
#include "Platform/DBus/DBusAuthentication.h"
#include "fakes/TestFiles.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumaro {
namespace dbus_authentication_test {

using Kind = DBusAuthentication::Step::Kind;

// The user id goes over the wire as the hex of its text: the characters 1, 0, 0, 0 become 31 30 30
// 30, hence the 31303030 in the expected commands.
const QByteArray user = "1000";
const QByteArray cookieAuthentication = "AUTH DBUS_COOKIE_SHA1 31303030\r\n";
const QByteArray anonymousAuthentication = "AUTH ANONYMOUS " + QByteArray("Lumaro").toHex() + "\r\n";
const QByteArray cancel = "CANCEL\r\n";

// A bus's challenge for the cookie with the id in the context's keyring file.
QByteArray challenge(const QByteArray& context, const QByteArray& id)
{
    // The three words are hex-encoded together, so their spaces cannot split the DATA line. The
    // last one is the bus's challenge, which the proof of the cookie has to include.
    return "DATA " + (context + ' ' + id + " 5e7e4c4a11").toHex();
}

TEST(DBusAuthenticationTest, AsksAsThisUserFirst)
{
    DBusAuthentication authentication(user, QString());
    // The zero byte is a QByteArray of its own because a literal that began with it would be taken
    // for an empty string.
    EXPECT_EQ(authentication.start(), QByteArray(1, '\0') + "AUTH EXTERNAL 31303030\r\n");
    EXPECT_EQ(authentication.take("OK 0123456789abcdef").kind, Kind::authenticated);
}

// Each line of a bus and what the client does next, in order.
TEST(DBusAuthenticationTest, GoesThroughTheWaysInTheBusOffersInAClientsOrder)
{
    QTemporaryDir keyring;
    // Each line holds an id, a creation time and a cookie. With only 7 and 8 here, a challenge for
    // 9 finds the file but no cookie.
    ASSERT_TRUE(testing::putFile(keyring.filePath(QStringLiteral("org_freedesktop_general")),
        "7 1700000000 c00c1e\n8 1700000001 f00d\n"));
    const DBusAuthentication::Step sendCookie {Kind::send, cookieAuthentication};
    const DBusAuthentication::Step sendAnonymous {Kind::send, anonymousAuthentication};
    const DBusAuthentication::Step sendCancel {Kind::send, cancel};
    const DBusAuthentication::Step authenticated {Kind::authenticated, {}};
    const DBusAuthentication::Step failed {Kind::failed, {}};
    const QByteArray offersAll = "REJECTED EXTERNAL DBUS_COOKIE_SHA1 ANONYMOUS";
    // A refused challenge gets CANCEL, and the bus then repeats its offer. The client must not ask
    // for the cookie again but move on to ANONYMOUS; once that is refused too, the same offer ends
    // in failure.
    const struct {
        const char* name;
        std::vector<std::pair<QByteArray, DBusAuthentication::Step>> conversation;
    } cases[] = {
        {"only anonymously", {{"REJECTED ANONYMOUS", sendAnonymous}, {"OK 0123", authenticated}}},
        {"nothing the client knows", {{"REJECTED KERBEROS_V4", failed}}},
        {"nothing else", {{"REJECTED EXTERNAL", failed}}},
        {"no cookie of that id",
            {{offersAll, sendCookie}, {challenge("org_freedesktop_general", "9"), sendCancel},
                {offersAll, sendAnonymous}, {"REJECTED EXTERNAL DBUS_COOKIE_SHA1 ANONYMOUS", failed}}},
        {"no keyring of that context",
            {{offersAll, sendCookie}, {challenge("other", "7"), sendCancel}, {offersAll, sendAnonymous}}},
        {"a context outside the keyring",
            {{offersAll, sendCookie}, {challenge("..", "7"), sendCancel},
                {challenge("../org_freedesktop_general", "7"), sendCancel}}},
        {"an error", {{"ERROR not now", sendCancel}, {"REJECTED ANONYMOUS", sendAnonymous}}},
        {"no authentication at all", {{"DATA 00", failed}}},
        {"what is no line of the protocol", {{"BEGIN", failed}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new client, as it remembers the ways it has tried. EXTERNAL counts as
        // tried from the start, even without a call of start().
        DBusAuthentication authentication(user, keyring.path());
        for (const auto& [line, expected] : c.conversation) {
            SCOPED_TRACE(line.toStdString());
            const auto step = authentication.take(line);
            EXPECT_EQ(step.kind, expected.kind);
            EXPECT_EQ(step.line, expected.line);
        }
    }
}

TEST(DBusAuthenticationTest, ProvesTheCookieOfTheChallengesId)
{
    QTemporaryDir keyring;
    ASSERT_TRUE(testing::putFile(keyring.filePath(QStringLiteral("org_freedesktop_general")),
        "7 1700000000 c00c1e\n8 1700000001 f00d\n"));
    DBusAuthentication authentication(user, keyring.path());
    ASSERT_EQ(authentication.take("REJECTED EXTERNAL DBUS_COOKIE_SHA1").line, cookieAuthentication);

    const auto step = authentication.take(challenge("org_freedesktop_general", "8"));
    ASSERT_EQ(step.kind, Kind::send);
    // Must hold before the decoding below, which cuts off five characters in front and two at the
    // end unseen.
    ASSERT_TRUE(step.line.startsWith("DATA ") && step.line.endsWith("\r\n")) << step.line.toStdString();
    // The client's own challenge, and the hash of both challenges with the cookie.
    const QList<QByteArray> answer = QByteArray::fromHex(step.line.mid(5).chopped(2)).split(' ');
    ASSERT_EQ(answer.size(), 2);
    // The client picks its own challenge, so the expected hash is computed from whatever it sent.
    EXPECT_FALSE(answer[0].isEmpty());
    EXPECT_EQ(answer[1],
        QCryptographicHash::hash("5e7e4c4a11:" + answer[0] + ":f00d", QCryptographicHash::Sha1).toHex());
    EXPECT_EQ(authentication.take("OK 0123").kind, Kind::authenticated);
}

}  // namespace dbus_authentication_test
}  // namespace lumaro
