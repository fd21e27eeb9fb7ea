#pragma once

#include "Services/Updates/UpdateDownloading.h"

#include <QNetworkAccessManager>

namespace lumaro {

// Downloads over https (certificates checked, never redirected to a less safe scheme) and from local
// files, with a size cap and a deadline for the whole transfer.
class NetworkUpdateDownloader final : public UpdateDownloading {
public:
    std::unique_ptr<UpdateDownload> download(const QUrl& url, Limits limits, const QString& destinationFile,
        Progress progress, Completion completion) override;

private:
    QNetworkAccessManager m_manager;
};

}  // namespace lumaro
