#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace lumaro {

// Where updates come from, who signs them and what is running now. The program itself only ever uses
// fromBuild(): the feed address and the signing key are fixed when it is built.
struct UpdateConfiguration {
    // https or file; empty when this build has no updates.
    QUrl feedUrl;
    // The raw 32-byte Ed25519 public key that signs the feed and the archives.
    QByteArray publicKey;
    QString currentVersion;
    qint64 currentBuild = 0;
    // The installed tree that an update replaces (the folder holding bin/lumaro).
    QString installationDirectory;

    // feedUrl and the key (base64 of the raw key) as the build set them; the installation is the folder
    // above the running program's own folder.
    static UpdateConfiguration fromBuild(const QString& programDirectory);
    // Base64 of a raw 32-byte key; empty when the text is not one.
    static QByteArray decodePublicKey(const QString& base64);
    // A feed address this program accepts: absolute, https or file.
    static bool isAcceptedFeedUrl(const QUrl& url);

    bool isAvailable() const { return isAcceptedFeedUrl(feedUrl) && publicKey.size() == 32; }
};

}  // namespace lumaro
