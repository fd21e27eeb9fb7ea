#pragma once

#include "Models/HotkeyCommand.h"

namespace lumaro {

class AccessibilityPermissionController;
class AccessibilityPermissionPromptController;
class ActiveWindowMoveManager;
class AppFinderManager;
class CursorMover;
class OverlayWindowController;

// Hands every shortcut or menu command to the one service that carries it out. Window commands
// first read the accessibility permission again and show the prompt instead when the system says it is
// missing.
class CommandHandler {
public:
    CommandHandler(CursorMover& cursorMover, OverlayWindowController& overlayWindowController,
        ActiveWindowMoveManager& windowMoveManager, AccessibilityPermissionController& permissionController,
        AccessibilityPermissionPromptController& permissionPromptController,
        AppFinderManager& appFinderManager);

    void operator()(const HotkeyCommand& command) const;

private:
    bool passesPermissionGate() const;

    CursorMover& m_cursorMover;
    OverlayWindowController& m_overlayWindowController;
    ActiveWindowMoveManager& m_windowMoveManager;
    AccessibilityPermissionController& m_permissionController;
    AccessibilityPermissionPromptController& m_permissionPromptController;
    AppFinderManager& m_appFinderManager;
};

}  // namespace lumaro
