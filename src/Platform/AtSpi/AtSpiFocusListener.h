#pragma once

#include <QThread>

#include <chrono>
#include <memory>

namespace lumaro {

class AccessibleFocusCache;
class AtSpiFocusSubscriber;

// Follows the keyboard focus of the applications on the accessibility bus into the cache, on a thread of its
// own: the thread sleeps in its event loop and wakes only for a focus change, an application leaving the bus
// or a request to subscribe, so the program does no work while nothing happens. Made on the main thread,
// listen() from any thread, destroyed on any thread but the listener's own (the last focus return to hold
// it may end on a worker thread); destruction waits for the listener's thread, whose requests are bounded.
class AtSpiFocusListener {
public:
    // Every request to the bus waits at most `timeout`. Starts the thread, which subscribes once asked to.
    AtSpiFocusListener(std::shared_ptr<AccessibleFocusCache> cache, std::chrono::milliseconds timeout);
    ~AtSpiFocusListener();
    AtSpiFocusListener(const AtSpiFocusListener&) = delete;
    AtSpiFocusListener& operator=(const AtSpiFocusListener&) = delete;

    // Subscribes unless the subscription stands (the bus may have come up or been restarted since it was
    // made); returns at once, the listener's thread does the work.
    void listen();

private:
    // Kept while the thread that writes to it runs.
    std::shared_ptr<AccessibleFocusCache> m_cache;
    QThread m_thread;
    // Lives on the thread and is deleted there as it finishes.
    AtSpiFocusSubscriber* m_subscriber;
};

}  // namespace lumaro
