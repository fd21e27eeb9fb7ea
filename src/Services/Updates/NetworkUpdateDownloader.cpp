/*
 * Runs each download as a self-owned Transfer object, while the caller holds a TransferHandle
 * whose destruction cancels it. Network signals feed readAvailable, which enforces the size cap
 * and stores the bytes in a file or in memory. Success, failure and the deadline all meet in
 * finish, which reports once. m_done is the shared guard: once set, later signals change nothing.
 */
#include "Services/Updates/NetworkUpdateDownloader.h"

#include "Platform/AtomicFile.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace lumaro {

namespace {

// One transfer. It outlives its handle only until the event loop deletes it, so a completion may drop
// the handle at once.
class Transfer final : public QObject {
public:
    Transfer(QNetworkAccessManager& manager, const QUrl& url, UpdateDownloading::Limits limits,
        const QString& destinationFile, UpdateDownloading::Progress progress,
        UpdateDownloading::Completion completion)
        : m_limits(limits)
        , m_progress(std::move(progress))
        , m_completion(std::move(completion))
    {
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] {
            finish(UpdateFailure {UpdateFailure::Kind::timedOut, {}});
        });
        // Started before the file and the request, and never restarted, so it limits the whole
        // transfer rather than a pause in it.
        m_deadline.start(limits.timeout);
        if (!destinationFile.isEmpty()) {
            m_file.emplace(destinationFile);
            if (auto failure = m_file->open()) {
                // Reported from the event loop, because the caller has no handle yet while this
                // constructor runs.
                QTimer::singleShot(0, this, [this, failure = *failure] {
                    finish(UpdateFailure {UpdateFailure::Kind::installFailed, failure});
                });
                return;
            }
        }
        QNetworkRequest request(url);
        request.setAttribute(
            QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        // A sixth redirect makes the reply fail, which is reported as downloadFailed.
        request.setMaximumRedirectsAllowed(5);
        m_reply = manager.get(request);
        connect(m_reply, &QNetworkReply::readyRead, this, &Transfer::readAvailable);
        connect(m_reply, &QNetworkReply::finished, this, &Transfer::replyFinished);
    }

    ~Transfer() override { dropReply(); }

    // Clears the callbacks, so a cancelled transfer never reports. Deletion waits for the event
    // loop because this may run inside the completion or one of this object's own slots.
    void cancel()
    {
        m_done = true;
        m_completion = {};
        m_progress = {};
        dropReply();
        deleteLater();
    }

private:
    void readAvailable()
    {
        if (m_done)
            return;
        const QByteArray bytes = m_reply->readAll();
        m_received += bytes.size();
        // A missing length header reads as 0, so then only the received count limits the size.
        // With a cap of 1000 bytes, an announced 5000 is refused at the first chunk.
        const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (m_received > m_limits.maximumBytes || announced > m_limits.maximumBytes)
            return finish(UpdateFailure {UpdateFailure::Kind::tooLarge, {}});
        if (m_file) {
            if (auto failure = m_file->write(bytes))
                return finish(UpdateFailure {UpdateFailure::Kind::installFailed, *failure});
        } else {
            m_bytes += bytes;
        }
        if (m_progress)
            m_progress(m_received, std::min(announced, m_limits.maximumBytes));
    }

    // Collects what is left in the reply before judging it. Only a reply without error gets as far
    // as commit, so an error page's body is never put in place as the download.
    void replyFinished()
    {
        if (m_done)
            return;
        readAvailable();
        // readAvailable may just have ended the transfer, which also cleared m_reply.
        if (m_done)
            return;
        if (m_reply->error() != QNetworkReply::NoError)
            return finish(UpdateFailure {UpdateFailure::Kind::downloadFailed, m_reply->errorString()});
        if (m_file) {
            if (auto failure = m_file->commit())
                return finish(UpdateFailure {UpdateFailure::Kind::installFailed, *failure});
        }
        // With a destination file m_bytes is empty, and so is the result.
        finish(std::move(m_bytes));
    }

    void finish(std::variant<QByteArray, UpdateFailure> result)
    {
        if (m_done)
            return;
        m_done = true;
        m_deadline.stop();
        dropReply();
        // A file that is not complete goes before anyone can take it for the download.
        m_file.reset();
        // The completion may drop the handle, which only schedules this object's deletion.
        auto completion = std::move(m_completion);
        completion(std::move(result));
    }

    // Clears the member and disconnects before abort(), which emits finished and would otherwise
    // call back into this object. The reply is deleted later because its own signal may be what
    // led here.
    void dropReply()
    {
        if (!m_reply)
            return;
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }

    UpdateDownloading::Limits m_limits;
    UpdateDownloading::Progress m_progress;
    UpdateDownloading::Completion m_completion;
    // The destination file, written beside it and put in its place once complete.
    std::optional<AtomicFile> m_file;
    QTimer m_deadline;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_bytes;
    qint64 m_received = 0;
    bool m_done = false;
};

class TransferHandle final : public UpdateDownload {
public:
    explicit TransferHandle(Transfer* transfer)
        : m_transfer(transfer)
    {
    }
    // Also needed after a finished transfer, since cancel() is what schedules its deletion. The
    // pointer is null if the transfer is gone already.
    ~TransferHandle() override
    {
        if (m_transfer)
            m_transfer->cancel();
    }

private:
    QPointer<Transfer> m_transfer;
};

}  // namespace

std::unique_ptr<UpdateDownload> NetworkUpdateDownloader::download(
    const QUrl& url, Limits limits, const QString& destinationFile, Progress progress, Completion completion)
{
    return std::make_unique<TransferHandle>(
        new Transfer(m_manager, url, limits, destinationFile, std::move(progress), std::move(completion)));
}

}  // namespace lumaro
