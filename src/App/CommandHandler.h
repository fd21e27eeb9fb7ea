#pragma once

#include "Models/HotkeyCommand.h"

namespace lumaro {

class CursorMover;

// Hands every shortcut or menu command to the one service that carries it out.
class CommandHandler {
public:
    explicit CommandHandler(CursorMover& cursorMover);

    void operator()(const HotkeyCommand& command) const;

private:
    CursorMover& m_cursorMover;
};

}  // namespace lumaro
