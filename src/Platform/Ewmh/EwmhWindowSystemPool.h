#pragma once

#include "Platform/WindowSystem.h"

#include <chrono>
#include <memory>

namespace lumaro {

class EwmhWindowSystem;

// Hands out window systems whose X connections outlive one use, so a window command does not pay for
// a new connection, its atoms and its extension queries every time. A window system given back stops
// watching its windows and waits idle for the next use; one whose connection broke is closed. One idle
// connection at most is kept; uses at the same time get connections of their own.
//
// Thread safety: open() may be called from any thread, and the window systems it gives may be given
// back on any thread. Each window system still belongs to one thread while it is in use.
class EwmhWindowSystemPool {
public:
    EwmhWindowSystemPool();

    // None when no X server answers.
    std::shared_ptr<WindowSystem> open(std::chrono::milliseconds messageTimeout);

private:
    // What the handed-out window systems share with the pool, which may be gone when they come back.
    struct Shared;

    std::shared_ptr<Shared> m_shared;
};

}  // namespace lumaro
