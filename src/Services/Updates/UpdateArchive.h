#pragma once

#include "Services/Updates/UpdateFailure.h"

#include <QIODevice>
#include <QString>

#include <optional>
#include <stop_token>

namespace lumaro {

// What an update archive may hold at most.
struct UpdateArchiveLimits {
    qint64 unpackedSize = qint64 {1024} * 1024 * 1024;
    int entries = 100000;
};

// Unpacks a gzip-compressed tar archive of an installed tree, refusing anything that could reach
// outside it (absolute paths, "..", entries below a link, links that do not land below the tree's top
// folder), entries Lumaro never ships (hard links, device files, other special files), the same path
// twice and more than the limits allow; each refusal's kind names its reason.
class UpdateArchive {
public:
    // The most of an entry's bytes read or held at once while it is written out.
    static constexpr qint64 chunkSize = qint64 {256} * 1024;

    // destination must be an empty folder; on failure it may hold part of the tree.
    static std::optional<UpdateFailure> extract(const QString& archivePath, const QString& destination,
        const std::stop_token& stop = {}, UpdateArchiveLimits limits = {});
    // The same for an uncompressed tar stream, read from a device open for reading.
    static std::optional<UpdateFailure> extract(QIODevice& tar, const QString& destination,
        const std::stop_token& stop = {}, UpdateArchiveLimits limits = {});
    // The unpacked tree in destination: the archive's single top-level folder, or destination itself.
    static QString treeRoot(const QString& destination);
};

}  // namespace lumaro
