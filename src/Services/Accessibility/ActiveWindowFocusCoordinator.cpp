/*
 * Carries out one focus request at a time: it checks the permission, activates the process, has
 * m_runner resolve the window and finally warps the cursor in finish(). A missing permission or
 * failed activation is reported through the completion before focus() returns.
 */
#include "Services/Accessibility/ActiveWindowFocusCoordinator.h"

#include "Services/Accessibility/ActiveWindowFocusPerforming.h"
#include "Services/Accessibility/AppActivating.h"
#include "Services/Displays/CursorControlling.h"

namespace lumaro {

ActiveWindowFocusCoordinator::ActiveWindowFocusCoordinator(
    std::shared_ptr<ActiveWindowFocusPerforming> performer, AppActivating& activator,
    CursorControlling& cursorController, std::function<bool()> isAuthorized,
    std::function<void(Point)> onSuccessfulMove)
    : m_performer(std::move(performer))
    , m_activator(activator)
    , m_cursorController(cursorController)
    , m_isAuthorized(std::move(isAuthorized))
    , m_onSuccessfulMove(std::move(onSuccessfulMove))
{
}

void ActiveWindowFocusCoordinator::focus(const ActiveWindowFocusRequest& request, Completion completion)
{
    // Comes before the checks, so even a request that is refused at once replaces the earlier one.
    m_runner.cancel();
    if (!m_isAuthorized()) {
        completion({ActiveWindowFocusOutcome::permissionRequired(), std::nullopt, false});
        return;
    }
    if (!m_activator.activate(request.processIdentifier)) {
        completion({ActiveWindowFocusOutcome::failed(ActiveWindowFocusFailure::activationFailed),
            std::nullopt, false});
        return;
    }
    // The work holds its own performer reference and request copy and uses nothing of the
    // coordinator; only the result callback captures it.
    m_runner.start([performer = m_performer, request](
                       std::stop_token stop) { return performer->resolve(request, std::move(stop)); },
        [this, completion = std::move(completion)](
            const ActiveWindowFocusResolution& resolution) { finish(resolution, completion); });
}

void ActiveWindowFocusCoordinator::cancelCurrent()
{
    m_runner.cancel();
}

void ActiveWindowFocusCoordinator::finish(
    const ActiveWindowFocusResolution& resolution, const Completion& completion)
{
    // Without a point the cursor stays put and the resolved outcome is passed on unchanged.
    if (!resolution.cursorPoint) {
        completion({resolution.outcome, std::nullopt, false});
        return;
    }
    const Point point = *resolution.cursorPoint;
    // A failed warp replaces the resolved outcome, but the completion still gets the intended
    // point.
    if (!m_cursorController.warp(point)) {
        completion(
            {ActiveWindowFocusOutcome::failed(ActiveWindowFocusFailure::cursorMoveFailed), point, false});
        return;
    }
    m_onSuccessfulMove(point);
    completion({resolution.outcome, point, true});
}

}  // namespace lumaro
