#pragma once

#include "Models/HotkeyCommand.h"

namespace lumaro {

class CursorMover;
class OverlayWindowController;

// Hands every shortcut or menu command to the one service that carries it out.
class CommandHandler {
public:
    CommandHandler(CursorMover& cursorMover, OverlayWindowController& overlayWindowController);

    void operator()(const HotkeyCommand& command) const;

private:
    CursorMover& m_cursorMover;
    OverlayWindowController& m_overlayWindowController;
};

}  // namespace lumaro
