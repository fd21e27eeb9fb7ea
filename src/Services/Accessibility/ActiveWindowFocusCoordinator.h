#pragma once

#include "Platform/Process/BackgroundRunner.h"
#include "Services/Accessibility/ActiveWindowFocusing.h"

#include <functional>
#include <memory>

namespace lumaro {

class ActiveWindowFocusPerforming;
class AppActivating;
class CursorControlling;
struct Point;

// Gives the pointer and the keyboard focus back to an application's window: checks the accessibility
// permission, activates the application, has the performer work out the landing point on a worker thread
// and moves the pointer there. Only the newest request counts: a new request or cancelCurrent() stops the
// one in flight, whose completion then never runs and which never moves the pointer. Main thread only.
class ActiveWindowFocusCoordinator final : public ActiveWindowFocusing {
public:
    // The performer is used from worker threads and shared with them: a resolution abandoned on a hung bus
    // keeps it until the resolution ends. onSuccessfulMove is told the point after every pointer move made
    // here.
    ActiveWindowFocusCoordinator(std::shared_ptr<ActiveWindowFocusPerforming> performer,
        AppActivating& activator, CursorControlling& cursorController, std::function<bool()> isAuthorized,
        std::function<void(Point)> onSuccessfulMove);

    void focus(const ActiveWindowFocusRequest& request, Completion completion) override;
    void cancelCurrent() override;

private:
    void finish(const ActiveWindowFocusResolution& resolution, const Completion& completion);

    std::shared_ptr<ActiveWindowFocusPerforming> m_performer;
    AppActivating& m_activator;
    CursorControlling& m_cursorController;
    std::function<bool()> m_isAuthorized;
    std::function<void(Point)> m_onSuccessfulMove;
    // Runs the newest request's resolution. It numbers the requests: every request and every cancellation
    // stops the one in flight and drops its result. Destroyed first, so no completion runs once the
    // collaborators are gone.
    BackgroundRunner m_runner;
};

}  // namespace lumaro
