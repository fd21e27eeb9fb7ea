#pragma once

// Seam: the update window and the tray reminder; tests record what would be shown.

#include "Services/Updates/UpdateFailure.h"

#include <QString>

#include <functional>

namespace lumaro {

struct UpdateOffer {
    QString version;
    qint64 build = 0;
    QString currentVersion;
    // Plain text.
    QString releaseNotes;
};

// What the window says when it is not offering an update.
struct UpdateNotice {
    enum class Kind {
        upToDate,  // text: the current version
        failed,  // failure says why
        archiveKept,  // text: where the verified archive is
        installed,  // relaunching now
    };
    Kind kind;
    QString text;
    UpdateFailure failure {UpdateFailure::Kind::downloadFailed, {}};
};

class UpdateWindowPresenting {
public:
    // What the user chose in the window. Closing the window counts as "Remind Me Later".
    struct Actions {
        std::function<void()> install;
        std::function<void()> skipVersion;
        std::function<void()> remindLater;
        std::function<void()> cancelDownload;
    };

    virtual ~UpdateWindowPresenting() = default;

    // Shows the window in front (the caller has already shown the taskbar entry).
    virtual void showOffer(const UpdateOffer& offer, Actions actions) = 0;
    virtual void showProgress(qint64 received, qint64 total) = 0;
    virtual void showInstalling() = 0;
    // dismissed runs once when the user closes the notice.
    virtual void showNotice(const UpdateNotice& notice, std::function<void()> dismissed) = 0;
    virtual void close() = 0;
    // A gentle reminder that never takes the focus; `open` shows the offer when the user asks.
    virtual void remind(const UpdateOffer& offer, std::function<void()> open) = 0;
};

}  // namespace lumaro
