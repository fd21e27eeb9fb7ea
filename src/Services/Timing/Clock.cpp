/*
 * Blocks the calling thread for at least the given duration.
 */
#include "Services/Timing/Clock.h"

#include <thread>

namespace lumaro {

void SteadyClock::sleep(Duration duration)
{
    std::this_thread::sleep_for(duration);
}

}  // namespace lumaro
