#pragma once

#include "Platform/X11/X11Connection.h"

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace lumaro {

// Tells the main thread when the screen configuration changes: RandR reports a changed screen,
// output or CRTC, or the window manager publishes a new work area (a dock came, went or moved).
// Reads its own connection, so replies awaited on other connections never swallow its events.
class RandrScreenChangeWatcher : public QObject {
    Q_OBJECT
public:
    // Takes an open connection of its own. Watches on return: every change after it is told.
    explicit RandrScreenChangeWatcher(std::unique_ptr<X11Connection> connection, QObject* parent = nullptr);

signals:
    void screenParametersChanged();

private:
    void readEvents();

    std::unique_ptr<X11Connection> m_x11;
    QSocketNotifier* m_notifier = nullptr;
    uint8_t m_randrFirstEvent = 0;
};

}  // namespace lumaro
