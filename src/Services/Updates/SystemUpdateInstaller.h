#pragma once

#include "Platform/Process/BackgroundRunner.h"
#include "Services/Updates/UpdateInstalling.h"

namespace lumaro {

// Runs the installation steps on a worker thread.
class SystemUpdateInstaller final : public UpdateInstalling {
public:
    void install(UpdateInstallation::Request request,
        std::function<void(UpdateInstallation::Outcome)> completion) override;
    void cancel() override;

private:
    BackgroundRunner m_runner;
};

}  // namespace lumaro
