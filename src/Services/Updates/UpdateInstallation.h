#pragma once

#include "Services/Updates/UpdateFailure.h"
#include "Services/Updates/UpdateFeed.h"

#include <QString>

#include <chrono>
#include <optional>
#include <stop_token>

namespace lumaro {

// The blocking steps of installing a downloaded archive: verify it, unpack it beside the installation,
// check that the new program runs and reports the feed's version, and swap it in; or, where this user
// cannot replace the installation, keep the verified archive where the user can find it.
class UpdateInstallation {
public:
    // A tree that our own package unpacked, and so may be replaced as a whole, holds this file.
    static constexpr const char* markerFileName = ".lumaro-installation";
    static constexpr std::chrono::seconds programCheckTimeout {10};

    struct Request {
        QString archivePath;
        UpdateFeed feed;
        QByteArray publicKey;
        QString installationDirectory;
        // Where a verified archive is kept when the installation cannot be replaced.
        QString keepDirectory;
        // The program below bin/ in the tree.
        QString programName;
    };

    struct Outcome {
        enum class Kind { installed, archiveKept, failed };
        Kind kind = Kind::failed;
        // installed: the new program to start; archiveKept: the archive.
        QString path;
        std::optional<UpdateFailure> failure;
    };

    // Length, SHA-256 and the archive's own signature; none when all three hold.
    static std::optional<UpdateFailure> verifyArchive(
        const QString& archivePath, const UpdateFeed& feed, const QByteArray& publicKey);

    // Whether this user may replace the installation as a whole.
    static bool canReplace(const QString& installationDirectory);

    // What `<tree>/bin/<program> --version` must print.
    static QString versionLine(const QString& version, qint64 build);

    static Outcome install(const Request& request, const std::stop_token& stop = {});
};

}  // namespace lumaro
