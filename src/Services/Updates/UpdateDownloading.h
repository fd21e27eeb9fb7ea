#pragma once

// Seam: fetching the feed and the archive; tests answer with canned bytes.

#include "Services/Updates/UpdateFailure.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <variant>

namespace lumaro {

// A transfer in progress; destroying it cancels it without a completion.
class UpdateDownload {
public:
    virtual ~UpdateDownload() = default;
};

class UpdateDownloading {
public:
    struct Limits {
        qint64 maximumBytes = 0;
        // For the whole transfer.
        std::chrono::milliseconds timeout {0};
    };
    // Bytes received so far and the expected total (0 when unknown).
    using Progress = std::function<void(qint64 received, qint64 total)>;
    // The bytes (kept in memory) or, with a destination file, an empty array once the file is complete.
    using Completion = std::function<void(std::variant<QByteArray, UpdateFailure>)>;

    virtual ~UpdateDownloading() = default;

    // More than maximumBytes, or no end within the timeout, fails the transfer. destinationFile empty:
    // the bytes come with the completion; else the file appears only once every byte is on the disk, and a
    // failed transfer leaves nothing there.
    virtual std::unique_ptr<UpdateDownload> download(const QUrl& url, Limits limits,
        const QString& destinationFile, Progress progress, Completion completion)
        = 0;
};

}  // namespace lumaro
