/*
 * Lets shortcut code be tested without real hot keys. Registering keeps the batch and replaces the
 * handler, and fire() passes a command to that handler until unregisterAll() drops it.
 */
#pragma once

#include "Services/Shortcuts/HotkeyRegistering.h"

#include <functional>
#include <vector>

namespace lumaro::testing {

// Records every batch; registers everything unless a report is given.
class FakeHotkeyRegistrar final : public HotkeyRegistering {
public:
    HotkeyRegistrationReport registerBindings(
        const std::vector<HotkeyBinding>& bindings, CommandHandler handler) override
    {
        batches.push_back(bindings);
        // Stored before the report is consulted, so fire() reaches the new handler even when the
        // report registers nothing.
        m_handler = std::move(handler);
        if (report)
            return report(bindings);
        HotkeyRegistrationReport registeredAll;
        for (const auto& binding : bindings)
            registeredAll.registeredCommands.push_back(binding.command);
        return registeredAll;
    }

    void unregisterAll() override { m_handler = nullptr; }

    // A hot key of the current batch fires.
    void fire(const HotkeyCommand& command) const
    {
        if (m_handler)
            m_handler(command);
    }

    std::vector<std::vector<HotkeyBinding>> batches;
    // When set, its result is returned unchanged, which lets a test simulate bindings that fail to
    // register.
    std::function<HotkeyRegistrationReport(const std::vector<HotkeyBinding>&)> report;

private:
    CommandHandler m_handler;
};

}  // namespace lumaro::testing
