#pragma once

#include "Platform/WindowSystem.h"

#include <cstdint>
#include <vector>

// Which of an application's windows a window command or a focus return acts on.
namespace lumaro::SystemAXWindowResolver {

// The windows in the order to try them: the focused window, then the topmost normal window (the main
// window), then the others front to back. Only normal windows and dialogs count, none twice.
std::vector<WindowSystem::Window> candidateWindows(const ProcessWindows& windows);
std::vector<WindowSystem::Window> candidateWindows(
    WindowSystem& windowSystem, std::int32_t processIdentifier);

}  // namespace lumaro::SystemAXWindowResolver
