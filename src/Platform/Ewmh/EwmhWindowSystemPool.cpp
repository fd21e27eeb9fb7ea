/*
 * Lends out window systems as shared pointers whose deleter ends the use and puts the system back
 * into a single idle slot, which the next open empties first.
 */
#include "Platform/Ewmh/EwmhWindowSystemPool.h"

#include "Platform/Ewmh/EwmhWindowSystem.h"

#include <mutex>

namespace lumaro {

struct EwmhWindowSystemPool::Shared {
    std::mutex mutex;
    std::unique_ptr<EwmhWindowSystem> idle;
};

EwmhWindowSystemPool::EwmhWindowSystemPool()
    : m_shared(std::make_shared<Shared>())
{
}

std::shared_ptr<WindowSystem> EwmhWindowSystemPool::open(std::chrono::milliseconds messageTimeout)
{
    std::unique_ptr<EwmhWindowSystem> system;
    {
        // Held only to empty the slot, so a slow X server does not block other callers.
        const std::lock_guard lock(m_shared->mutex);
        system = std::move(m_shared->idle);
    }
    if (system)
        system->beginUse(messageTimeout);
    else
        system = EwmhWindowSystem::open(messageTimeout);
    if (!system)
        return nullptr;
    return std::shared_ptr<WindowSystem>(system.release(), [shared = m_shared](EwmhWindowSystem* given) {
        std::unique_ptr<EwmhWindowSystem> returned(given);
        if (!returned->endUse())
            return;
        const std::lock_guard lock(shared->mutex);
        // With the slot taken, the returned system is destroyed, after the later-declared lock is
        // released.
        if (!shared->idle)
            shared->idle = std::move(returned);
    });
}

}  // namespace lumaro
