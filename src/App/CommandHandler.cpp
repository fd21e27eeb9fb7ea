/*
 * Maps each kind of HotkeyCommand to one call on the service that does the work. Pointer jumps,
 * overlays and app activation go straight through, while the five commands for the active window
 * pass the permission gate first. The handler keeps no state besides references to the services,
 * so one command leaves nothing behind in it for the next.
 */
#include "App/CommandHandler.h"

#include "App/CompositionClosures.h"
#include "Services/AppFinder/AppFinderManager.h"
#include "Services/Displays/CursorMover.h"
#include "Services/Overlays/OverlayWindowController.h"
#include "Services/WindowControl/ActiveWindowMoveManager.h"

namespace lumaro {

// Only references are stored: all six objects must outlive the handler and any copy of it.
CommandHandler::CommandHandler(CursorMover& cursorMover, OverlayWindowController& overlayWindowController,
    ActiveWindowMoveManager& windowMoveManager, AccessibilityPermissionController& permissionController,
    AccessibilityPermissionPromptController& permissionPromptController, AppFinderManager& appFinderManager)
    : m_cursorMover(cursorMover)
    , m_overlayWindowController(overlayWindowController)
    , m_windowMoveManager(windowMoveManager)
    , m_permissionController(permissionController)
    , m_permissionPromptController(permissionPromptController)
    , m_appFinderManager(appFinderManager)
{
}

bool CommandHandler::passesPermissionGate() const
{
    // The answer is not kept, so a permission that is granted or withdrawn while the program runs
    // counts from the next command on.
    return compositionClosures::passesPermissionGate(m_permissionController, m_permissionPromptController);
}

void CommandHandler::operator()(const HotkeyCommand& command) const
{
    using Kind = HotkeyCommand::Kind;
    // There is no default case: a kind without a case of its own would do nothing here, so a new
    // one needs its line. Which of the command's values is read, screen number, letter or
    // direction, depends on the kind.
    switch (command.kind()) {
    case Kind::jumpScreen: m_cursorMover.moveToScreen(command.screenNumber()); break;
    case Kind::jumpLeft: m_cursorMover.moveToDirectionalScreen(ScreenDirection::left); break;
    case Kind::jumpRight: m_cursorMover.moveToDirectionalScreen(ScreenDirection::right); break;
    case Kind::jumpUp: m_cursorMover.moveToDirectionalScreen(ScreenDirection::up); break;
    case Kind::jumpDown: m_cursorMover.moveToDirectionalScreen(ScreenDirection::down); break;
    case Kind::showOverlay: m_overlayWindowController.show(); break;
    case Kind::findCursor: m_overlayWindowController.findCursor(); break;
    case Kind::activateApp:
        // Only the letters A to Z have App Finder shortcuts.
        if (command.letter() >= u'A' && command.letter() <= u'Z')
            m_appFinderManager.activate(command.letter());
        break;
    case Kind::moveActiveWindow:
        // When the gate refuses, the command is dropped; nothing here repeats it once the
        // permission is there. Each window command asks for itself, so a new one has to do so too.
        if (passesPermissionGate())
            m_windowMoveManager.moveActiveWindowToScreen(command.screenNumber());
        break;
    case Kind::cycleActiveWindow:
        if (passesPermissionGate())
            m_windowMoveManager.moveActiveWindowToAdjacentScreen(command.direction());
        break;
    case Kind::tileActiveWindow:
        if (passesPermissionGate())
            m_windowMoveManager.tileActiveWindow(command.direction());
        break;
    case Kind::maximizeActiveWindow:
        if (passesPermissionGate())
            m_windowMoveManager.maximizeActiveWindow();
        break;
    case Kind::minimizeActiveWindow:
        if (passesPermissionGate())
            m_windowMoveManager.minimizeActiveWindow();
        break;
    }
}

}  // namespace lumaro
