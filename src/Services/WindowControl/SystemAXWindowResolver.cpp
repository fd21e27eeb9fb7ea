/*
 * Puts an application's windows in the order to try them by collecting them with repeats, most
 * wanted first, and then keeping the first mention of each normal window or dialog.
 * SystemAXWindowMover acts on the front entry alone.
 */
#include "Services/WindowControl/SystemAXWindowResolver.h"

#include <algorithm>

namespace lumaro::SystemAXWindowResolver {

std::vector<WindowSystem::Window> candidateWindows(const ProcessWindows& windows)
{
    const auto& listed = windows.frontToBack;
    const auto roleOf = [&listed](WindowSystem::Window window) {
        const auto found = std::find_if(listed.begin(), listed.end(),
            [window](const ProcessWindow& entry) { return entry.window == window; });
        // A focused window missing from the list gets the role other and so drops out below.
        return found == listed.end() ? WindowRole::other : found->role;
    };

    std::vector<WindowSystem::Window> collected;
    if (windows.focused)
        collected.push_back(*windows.focused);
    const auto main = std::find_if(listed.begin(), listed.end(),
        [](const ProcessWindow& entry) { return entry.role == WindowRole::normal; });
    if (main != listed.end())
        collected.push_back(main->window);
    for (const ProcessWindow& entry : listed)
        collected.push_back(entry.window);

    std::vector<WindowSystem::Window> result;
    // With 7 focused and a list of normal 5, dialog 7 and other 9, collected is 7, 5, 5, 7, 9 and
    // the result 7, 5.
    for (const WindowSystem::Window window : collected) {
        if (roleOf(window) != WindowRole::other
            && std::find(result.begin(), result.end(), window) == result.end())
            result.push_back(window);
    }
    return result;
}

std::vector<WindowSystem::Window> candidateWindows(WindowSystem& windowSystem, std::int32_t processIdentifier)
{
    return candidateWindows(windowSystem.windowsOf(processIdentifier));
}

}  // namespace lumaro::SystemAXWindowResolver
