/*
 * Gathers the update settings from macros fixed at build time and the program's location, and
 * holds the rules for an acceptable key and feed address.
 */
#include "Services/Updates/UpdateConfiguration.h"

#include <QDir>

#ifndef LUMARO_UPDATE_FEED_URL
#define LUMARO_UPDATE_FEED_URL ""
#endif
#ifndef LUMARO_UPDATE_PUBLIC_KEY
#define LUMARO_UPDATE_PUBLIC_KEY ""
#endif

namespace lumaro {

UpdateConfiguration UpdateConfiguration::fromBuild(const QString& programDirectory)
{
    UpdateConfiguration configuration;
    configuration.feedUrl = QUrl(QStringLiteral(LUMARO_UPDATE_FEED_URL), QUrl::StrictMode);
    configuration.publicKey = decodePublicKey(QStringLiteral(LUMARO_UPDATE_PUBLIC_KEY));
    configuration.currentVersion = QStringLiteral(LUMARO_VERSION);
    configuration.currentBuild = QStringLiteral(LUMARO_BUILD_NUMBER).toLongLong();
    // The parent of the program's folder, worked out on the text alone: "/opt/app/bin" gives
    // "/opt/app". Links are not resolved.
    configuration.installationDirectory = QDir::cleanPath(programDirectory + QStringLiteral("/.."));
    return configuration;
}

// Spaces around the text are removed first, since strict decoding fails on them. Anything but 32
// bytes, the length Ed25519Verifier requires, gives an empty key.
QByteArray UpdateConfiguration::decodePublicKey(const QString& base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(
        base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32)
        return {};
    return decoded.decoded;
}

// An https address needs a host and a file address a path; other schemes, plain http included, are
// refused.
bool UpdateConfiguration::isAcceptedFeedUrl(const QUrl& url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    if (url.scheme() == QStringLiteral("https"))
        return !url.host().isEmpty();
    return url.scheme() == QStringLiteral("file") && !url.path().isEmpty();
}

}  // namespace lumaro
