#include "App/CommandHandler.h"

#include "Services/CursorMover.h"
#include "Services/OverlayWindowController.h"

namespace lumaro {

CommandHandler::CommandHandler(CursorMover& cursorMover, OverlayWindowController& overlayWindowController)
    : m_cursorMover(cursorMover)
    , m_overlayWindowController(overlayWindowController)
{
}

void CommandHandler::operator()(const HotkeyCommand& command) const
{
    using Kind = HotkeyCommand::Kind;
    switch (command.kind()) {
    case Kind::jumpScreen:
        m_cursorMover.moveToScreen(command.screenNumber());
        break;
    case Kind::jumpLeft:
        m_cursorMover.moveToDirectionalScreen(ScreenDirection::left);
        break;
    case Kind::jumpRight:
        m_cursorMover.moveToDirectionalScreen(ScreenDirection::right);
        break;
    case Kind::jumpUp:
        m_cursorMover.moveToDirectionalScreen(ScreenDirection::up);
        break;
    case Kind::jumpDown:
        m_cursorMover.moveToDirectionalScreen(ScreenDirection::down);
        break;
    case Kind::showOverlay:
        m_overlayWindowController.show();
        break;
    case Kind::findCursor:
        m_overlayWindowController.findCursor();
        break;
    case Kind::activateApp:
    case Kind::moveActiveWindow:
    case Kind::cycleActiveWindow:
    case Kind::tileActiveWindow:
    case Kind::maximizeActiveWindow:
    case Kind::minimizeActiveWindow:
        break;
    }
}

}  // namespace lumaro
