#pragma once

#include "Services/Updates/UpdateFailure.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <variant>

namespace lumaro {

// One release as the signed feed describes it.
struct UpdateFeed {
    static constexpr qint64 maximumFeedSize = qint64 {64} * 1024;
    static constexpr qint64 maximumSignatureFileSize = 1024;
    static constexpr qint64 maximumArchiveSize = qint64 {256} * 1024 * 1024;
    static constexpr qsizetype maximumReleaseNotesLength = 20000;

    QString version;
    qint64 build = 0;
    // Shown as plain text.
    QString releaseNotes;
    QUrl archiveUrl;
    qint64 archiveLength = 0;
    // Raw 32 bytes.
    QByteArray archiveSha256;
    // Raw 64 bytes: Ed25519 over the archive's bytes.
    QByteArray archiveSignature;
    // The oldest build this release can replace.
    qint64 minimumBuild = 0;

    // Checks the detached signature (base64 text) of the feed's exact bytes against the key first and
    // reads the fields only then. The archive address must be https, or file when the feed itself is a
    // file.
    static std::variant<UpdateFeed, UpdateFailure> verifyAndParse(const QByteArray& feedBytes,
        const QByteArray& signatureText, const QByteArray& publicKey, const QUrl& feedUrl);

    // The fields of an already verified feed.
    static std::variant<UpdateFeed, UpdateFailure> parse(const QByteArray& feedBytes, const QUrl& feedUrl);

    // Where the detached signature of a feed lives: the feed's address with ".sig" appended.
    static QUrl signatureUrl(const QUrl& feedUrl);

    friend bool operator==(const UpdateFeed&, const UpdateFeed&) = default;
};

}  // namespace lumaro
