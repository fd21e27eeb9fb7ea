#include "Platform/DBus/DBusAuthentication.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

namespace lumaro {

namespace {

enum class Mechanism { external, cookieSha1, anonymous };

struct MechanismName {
    Mechanism mechanism;
    QByteArray name;
};

const std::array<MechanismName, 3> mechanisms {{{Mechanism::external, QByteArrayLiteral("EXTERNAL")},
    {Mechanism::cookieSha1, QByteArrayLiteral("DBUS_COOKIE_SHA1")},
    {Mechanism::anonymous, QByteArrayLiteral("ANONYMOUS")}}};

// A keyring's cookies fill a few lines; a longer file is not one.
constexpr qint64 keyringSizeLimit = 65536;

// A context names a file in the keyring folder, so it may not lead out of it.
bool isKeyringContext(const QByteArray& context)
{
    if (context.isEmpty())
        return false;
    return std::all_of(context.cbegin(), context.cend(),
        [](char c) { return c > ' ' && c < 0x7f && c != '/' && c != '\\' && c != '.'; });
}

QByteArray authenticationStep(const QByteArray& line)
{
    return line + "\r\n";
}

}  // namespace

DBusAuthentication::DBusAuthentication(QByteArray user, QString keyringDirectory)
    : m_user(std::move(user))
    , m_keyringDirectory(std::move(keyringDirectory))
{
}

QByteArray DBusAuthentication::start() const
{
    return QByteArray(1, '\0') + request();
}

DBusAuthentication::Step DBusAuthentication::take(const QByteArray& line)
{
    using Kind = Step::Kind;
    if (line.startsWith("OK "))
        return {Kind::authenticated, {}};
    if (line.startsWith("REJECTED ")) {
        const QList<QByteArray> offered = line.split(' ');
        while (++m_mechanism < mechanisms.size()) {
            if (offered.contains(mechanisms[m_mechanism].name))
                return {Kind::send, request()};
        }
        return {Kind::failed, {}};
    }
    // The bus answers a cancel with its list of ways in.
    const QByteArray cancel = authenticationStep("CANCEL");
    if (line.startsWith("DATA ") && m_mechanism < mechanisms.size()
        && mechanisms[m_mechanism].mechanism == Mechanism::cookieSha1) {
        const auto answer = cookieAnswer(QByteArray::fromHex(line.mid(5)));
        return {Kind::send, answer ? authenticationStep("DATA " + answer->toHex()) : cancel};
    }
    if (line == "ERROR" || line.startsWith("ERROR "))
        return {Kind::send, cancel};
    return {Kind::failed, {}};
}

QByteArray DBusAuthentication::request() const
{
    const MechanismName& mechanism = mechanisms[m_mechanism];
    // ANONYMOUS takes a trace of who asks rather than an identity.
    const QByteArray response
        = mechanism.mechanism == Mechanism::anonymous ? QByteArrayLiteral("Lumaro") : m_user;
    return authenticationStep("AUTH " + mechanism.name + ' ' + response.toHex());
}

std::optional<QByteArray> DBusAuthentication::cookieAnswer(const QByteArray& challenge) const
{
    const QList<QByteArray> parts = challenge.split(' ');
    if (parts.size() != 3 || !isKeyringContext(parts[0]) || parts[2].isEmpty())
        return std::nullopt;
    QFile keyring(QDir(m_keyringDirectory).filePath(QString::fromLatin1(parts[0])));
    // Opening a pipe would wait for a writer.
    if (!QFileInfo(keyring).isFile() || !keyring.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Each line: the cookie's id, when it was made, the cookie.
    for (const QByteArray& line : keyring.read(keyringSizeLimit).split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() != 3 || fields[0] != parts[1])
            continue;
        QByteArray own;
        for (int i = 0; i < 4; ++i)
            own += QByteArray::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, '0');
        const QByteArray proof
            = QCryptographicHash::hash(parts[2] + ':' + own + ':' + fields[2], QCryptographicHash::Sha1);
        return own + ' ' + proof.toHex();
    }
    return std::nullopt;
}

}  // namespace lumaro
