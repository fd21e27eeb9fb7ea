#include "Services/Shell/SystemTrayHostWatcher.h"

#include "Platform/X11/XEmbedTrayWatcher.h"

namespace lumaro {

namespace {

class SystemTrayHostWatch final : public TrayHostWatch {
public:
    SystemTrayHostWatch(std::unique_ptr<X11Connection> connection, std::function<void()> started)
        : m_trays(std::move(connection))
    {
        // Queued to the watch's own object: `started` may end the watch, which the watcher still busy telling
        // would not survive.
        QObject::connect(
            &m_trays, &XEmbedTrayWatcher::trayStarted, &m_receiver, std::move(started), Qt::QueuedConnection);
    }

private:
    QObject m_receiver;
    XEmbedTrayWatcher m_trays;
};

// Without an X connection of its own nothing is watched, and the wait runs its whole time.
class UnwatchedTrayHosts final : public TrayHostWatch { };

}  // namespace

std::unique_ptr<TrayHostWatch> SystemTrayHostWatcher::watch(std::function<void()> started)
{
    auto connection = X11Connection::open();
    if (!connection)
        return std::make_unique<UnwatchedTrayHosts>();
    return std::make_unique<SystemTrayHostWatch>(std::move(connection), std::move(started));
}

}  // namespace lumaro
