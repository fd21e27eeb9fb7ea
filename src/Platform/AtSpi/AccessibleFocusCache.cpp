#include "Platform/AtSpi/AccessibleFocusCache.h"

#include <utility>

namespace lumaro {

AccessibleFocusCache::Known AccessibleFocusCache::known(const QString& application) const
{
    const std::lock_guard lock(m_mutex);
    return m_known.value(application);
}

bool AccessibleFocusCache::isFollowing() const
{
    const std::lock_guard lock(m_mutex);
    return m_isFollowing;
}

bool AccessibleFocusCache::waitForChange(const QString& application, std::uint64_t mark,
    std::chrono::steady_clock::time_point until, std::stop_token stop) const
{
    std::unique_lock lock(m_mutex);
    if (!m_isFollowing)
        return false;
    return m_changes.wait_until(lock, std::move(stop), until,
        [&] { return m_isFollowing && m_known.value(application).mark != mark; });
}

void AccessibleFocusCache::focusGained(const AccessibleElement& element)
{
    const std::lock_guard lock(m_mutex);
    if (m_isFollowing)
        changed(element.busName, element);
}

void AccessibleFocusCache::focusLost(const AccessibleElement& element)
{
    forget(element);
}

void AccessibleFocusCache::applicationLeft(const QString& application)
{
    const std::lock_guard lock(m_mutex);
    // Its entry goes, so its mark reads 0 again: a name the bus gives again is another application.
    if (m_known.remove(application) > 0)
        m_changes.notify_all();
}

void AccessibleFocusCache::focusFound(const AccessibleElement& element, std::uint64_t mark)
{
    const std::lock_guard lock(m_mutex);
    if (m_isFollowing && m_known.value(element.busName).mark == mark)
        changed(element.busName, element);
}

void AccessibleFocusCache::forget(const AccessibleElement& element)
{
    const std::lock_guard lock(m_mutex);
    if (m_known.value(element.busName).focused == element)
        changed(element.busName, std::nullopt);
}

void AccessibleFocusCache::setFollowing(bool following)
{
    const std::lock_guard lock(m_mutex);
    m_isFollowing = following;
    m_known.clear();
    m_changes.notify_all();
}

void AccessibleFocusCache::changed(const QString& application, std::optional<AccessibleElement> focused)
{
    // A lost focus keeps the entry with a new mark: were it to read 0 again, a reader that started at 0 would
    // take a gain and its loss for no change at all.
    m_known.insert(application, {std::move(focused), ++m_lastMark});
    m_changes.notify_all();
}

}  // namespace lumaro
