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
        unsafeArchive,  // paths or links leading out of the archive's folder, or entries below a link
        tooManyEntries,
        tooLargeUnpacked,
        hardLink,
        deviceFile,
        unsupportedEntry,  // an entry of a kind Lumaro never ships: a named pipe, a nameless entry, ...
        duplicateEntry,  // the same path twice, as two entries or as a file and a folder
        notAnInstallation,  // no program or no installation mark in the unpacked tree
        programCheckFailed,  // the new program did not report the feed's version
        installFailed,  // detail: what went wrong
    };

    Kind kind;
    QString detail;

    friend bool operator==(const UpdateFailure&, const UpdateFailure&) = default;
};

}  // namespace lumaro
