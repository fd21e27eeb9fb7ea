/*
 * Moves the request into a job for the background runner, as the job must own its data, and passes
 * the runner's stop token on.
 */
#include "Services/Updates/SystemUpdateInstaller.h"

namespace lumaro {

void SystemUpdateInstaller::install(
    UpdateInstallation::Request request, std::function<void(UpdateInstallation::Outcome)> completion)
{
    m_runner.start([request = std::move(request)](
                       const std::stop_token& stop) { return UpdateInstallation::install(request, stop); },
        std::move(completion));
}

void SystemUpdateInstaller::cancel()
{
    m_runner.cancel();
}

}  // namespace lumaro
