#pragma once

// Seam: the notification that the program has finished launching.

#include <QObject>

namespace lumaro {

// Announces once that the event loop runs and every service is built; the composition root posts it,
// services that must not act earlier subscribe to it.
class ApplicationLaunchNotifier final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void notifyDidFinishLaunching() { emit didFinishLaunching(); }

signals:
    void didFinishLaunching();
};

}  // namespace lumaro
