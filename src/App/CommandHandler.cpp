#include "App/CommandHandler.h"

#include "Services/CursorMover.h"

namespace lumaro {

CommandHandler::CommandHandler(CursorMover& cursorMover)
    : m_cursorMover(cursorMover)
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
    case Kind::findCursor:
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
