/*
 * Lets a test decide which settings window is found and when it closes. Each close observation
 * stores an entry under a fresh id in one map and hands back a subscription whose destructor
 * erases that entry. The subscriptions hold a reference to the locator, so it has to outlive them.
 */
#pragma once

#include "Services/Shell/SettingsWindowLocating.h"

#include <map>
#include <vector>

namespace lumaro::testing {

// A settings window that a test shows, closes and replaces by hand; counts the looks and records the
// windows brought forward.
class FakeSettingsWindowLocator final : public SettingsWindowLocating {
public:
    std::optional<SettingsWindowHandle> shown;
    int looks = 0;
    std::vector<SettingsWindowHandle> fronted;

    std::optional<SettingsWindowHandle> shownSettingsWindow() const override
    {
        // The query is const in the interface; counting through a const_cast is defined only while
        // the fake itself is not a const object.
        ++const_cast<FakeSettingsWindowLocator*>(this)->looks;
        return shown;
    }

    void bringToFront(SettingsWindowHandle window) override { fronted.push_back(window); }

    std::unique_ptr<WindowCloseSubscription> observeClose(
        SettingsWindowHandle window, std::function<void()> onClose) override
    {
        const int id = m_nextId++;
        m_watches[id] = {window, std::move(onClose)};
        return std::make_unique<Watch>(*this, id);
    }

    // Closes the window: every live watch on it reports.
    void close(SettingsWindowHandle window)
    {
        // Cleared before the handlers run, so a handler that asks for the shown window already
        // gets none.
        if (shown == window)
            shown.reset();
        // Copied out first: a handler may drop its subscription, which erases from m_watches and
        // would invalidate a loop still walking the map.
        std::vector<std::function<void()>> handlers;
        for (auto& [id, watch] : m_watches)
            if (watch.window == window)
                handlers.push_back(watch.onClose);
        for (auto& handler : handlers)
            handler();
    }

    std::size_t liveWatches() const { return m_watches.size(); }

private:
    struct Entry {
        SettingsWindowHandle window;
        std::function<void()> onClose;
    };

    class Watch final : public WindowCloseSubscription {
    public:
        Watch(FakeSettingsWindowLocator& locator, int id)
            : m_locator(locator)
            , m_id(id)
        {
        }
        ~Watch() override { m_locator.m_watches.erase(m_id); }

    private:
        FakeSettingsWindowLocator& m_locator;
        int m_id;
    };

    int m_nextId = 0;
    std::map<int, Entry> m_watches;
};

}  // namespace lumaro::testing
