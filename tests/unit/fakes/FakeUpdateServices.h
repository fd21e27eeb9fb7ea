/*
 * Records what the update flow does to its download, install, window and taskbar seams as lines in
 * one list, so a test can check the order across them. Nothing finishes by itself: callbacks
 * handed in are stored, and the test calls them to play the server, the installer or the user. The
 * log is held by reference and has to outlive the fakes, and a download handle must not outlive
 * its downloader.
 */
#pragma once

#include "Services/Shell/DockIconVisibilityApplying.h"
#include "Services/Updates/UpdateDownloading.h"
#include "Services/Updates/UpdateInstalling.h"
#include "Services/Updates/UpdateWindowPresenting.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <map>

namespace lumaro::testing {

// Transfers wait until the test answers them; every request lands in the shared log.
class FakeUpdateDownloader final : public UpdateDownloading {
public:
    explicit FakeUpdateDownloader(QStringList& log)
        : m_log(log)
    {
    }

    struct Pending {
        QUrl url;
        Limits limits;
        QString destinationFile;
        Progress progress;
        Completion completion;
    };

    std::unique_ptr<UpdateDownload> download(const QUrl& url, Limits limits, const QString& destinationFile,
        Progress progress, Completion completion) override
    {
        // Only the last part of the URL's path is logged: a path ending in /a/app.tar.gz gives
        // "download app.tar.gz".
        m_log << QStringLiteral("download ") + url.fileName();
        const int id = m_nextId++;
        pending[id] = {url, limits, destinationFile, std::move(progress), std::move(completion)};
        return std::make_unique<Handle>(*this, id);
    }

    // Answers the oldest open transfer.
    void answer(std::variant<QByteArray, UpdateFailure> result)
    {
        // With nothing open, the assertion fails the test and returns from here, before begin() is
        // dereferenced.
        ASSERT_FALSE(pending.empty());
        // The completion is taken out and its entry erased before the call, so the handler may
        // start another download or destroy its own handle.
        auto completion = std::move(pending.begin()->second.completion);
        pending.erase(pending.begin());
        completion(std::move(result));
    }

    // Open transfers by id; ids only grow, so begin() is the oldest.
    std::map<int, Pending> pending;

private:
    class Handle final : public UpdateDownload {
    public:
        Handle(FakeUpdateDownloader& owner, int id)
            : m_owner(owner)
            , m_id(id)
        {
        }
        ~Handle() override
        {
            // erase() returns 0 once answer() has removed the entry, so only a transfer dropped
            // while still open is logged as cancelled.
            if (m_owner.pending.erase(m_id))
                m_owner.m_log << QStringLiteral("download cancelled");
        }

    private:
        FakeUpdateDownloader& m_owner;
        int m_id;
    };

    QStringList& m_log;
    int m_nextId = 0;
};

class FakeUpdateInstaller final : public UpdateInstalling {
public:
    explicit FakeUpdateInstaller(QStringList& log)
        : m_log(log)
    {
    }

    void install(
        UpdateInstallation::Request request, std::function<void(UpdateInstallation::Outcome)> done) override
    {
        // Logged first, because the request is moved away on the next line.
        m_log << QStringLiteral("install ") + request.feed.version;
        lastRequest = std::move(request);
        completion = std::move(done);
    }
    // Drops the callback without calling or logging anything; `completion` is empty afterwards and
    // must not be called.
    void cancel() override { completion = {}; }

    std::optional<UpdateInstallation::Request> lastRequest;
    std::function<void(UpdateInstallation::Outcome)> completion;

private:
    QStringList& m_log;
};

class FakeUpdateWindow final : public UpdateWindowPresenting {
public:
    explicit FakeUpdateWindow(QStringList& log)
        : m_log(log)
    {
    }

    void showOffer(const UpdateOffer& offer, Actions offered) override
    {
        m_log << QStringLiteral("window offers ") + offer.version;
        actions = std::move(offered);
    }
    void showProgress(qint64 received, qint64 total) override
    {
        m_log << QStringLiteral("window progress %1/%2").arg(received).arg(total);
    }
    void showInstalling() override { m_log << QStringLiteral("window installing"); }
    void showNotice(const UpdateNotice& notice, std::function<void()> dismissed) override
    {
        // Indexed by the numeric value of the kind, so the names have to stand in enumerator
        // order, starting at 0: value 1 logs "window notice failed".
        static const char* names[] = {"upToDate", "failed", "archiveKept", "installed"};
        m_log << QStringLiteral("window notice ") + QLatin1String(names[static_cast<int>(notice.kind)]);
        lastNotice = notice;
        dismiss = std::move(dismissed);
    }
    void close() override { m_log << QStringLiteral("window closed"); }
    void remind(const UpdateOffer& offer, std::function<void()> open) override
    {
        m_log << QStringLiteral("reminder ") + offer.version;
        openFromReminder = std::move(open);
    }

    Actions actions;
    std::optional<UpdateNotice> lastNotice;
    std::function<void()> dismiss;
    std::function<void()> openFromReminder;

private:
    QStringList& m_log;
};

class RecordingDockIcon final : public DockIconVisibilityApplying {
public:
    explicit RecordingDockIcon(QStringList& log)
        : m_log(log)
    {
    }
    void setDockIconHidden(bool hidden) override
    {
        m_log << (hidden ? QStringLiteral("taskbar entry hidden") : QStringLiteral("taskbar entry shown"));
    }

private:
    QStringList& m_log;
};

}  // namespace lumaro::testing
