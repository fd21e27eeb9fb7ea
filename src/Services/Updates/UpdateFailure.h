#pragma once

#include <QString>

namespace lumaro {

// Why an update check or installation stopped. Nothing installed is changed by any of them.
struct UpdateFailure {
    enum class Kind {
        notConfigured,
        downloadFailed,  // detail: the network's own words
        timedOut,
        tooLarge,
        badSignature,  // the feed is not signed by our key
        malformedFeed,
        incompatible,  // the update cannot be installed over this build
        damagedArchive,  // wrong length, digest or signature
        unsafeArchive,  // paths or links leading out of the archive's folder, or entries we never ship
        programCheckFailed,  // the new program did not report the feed's version
        installFailed,  // detail: what went wrong
    };

    Kind kind;
    QString detail;

    friend bool operator==(const UpdateFailure&, const UpdateFailure&) = default;
};

}  // namespace lumaro
