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
    if (m_known.contains(application))
        changed(application, std::nullopt);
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
    // An application with nothing known has no entry, and so reads as mark 0 again: its waiters see the
    // change.
    if (focused)
        m_known.insert(application, {std::move(focused), ++m_lastMark});
    else
        m_known.remove(application);
    m_changes.notify_all();
}

}  // namespace lumaro
