#pragma once

#include "Platform/X11/X11Connection.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

namespace lumaro {

// One Lumaro per display and user, whatever the session bus: the instance owns a selection on the X
// server, named after the identifier and the user, which the server frees by itself when the owner's
// connection ends. A second launch finds the owner, asks it to come forward with a client message to the
// owner's window, and leaves; the running instance tells that through activationRequested. The session-bus
// name of the identifier is taken too when free, for the programs that look Lumaro up there.
//
// Claiming needs no application object, so a second launch hands over before it builds anything; the
// running instance listens once its application object exists, and requests that came in between wait on
// its connection until then.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // noDisplay: the server answered but keeps no record of the instance; noServer: no server answered.
    enum class Claim { claimed, alreadyRunning, noDisplay, noServer };

    // `display` as for xcb_connect: none means $DISPLAY.
    explicit SingleInstance(QString identifier, const char* display = nullptr, QObject* parent = nullptr);
    ~SingleInstance() override;

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Once alreadyRunning is answered, the running instance has been asked to come forward.
    Claim claim();
    // Why no server answered, once noServer is answered: the words X11Connection gives.
    const QString& serverError() const { return m_serverError; }
    // After a claim, once the application object exists and the session bus is safe to ask: tells
    // activationRequested from now on (requests already waiting included) and takes the bus name.
    void listen();
    // Gives the claim up early, so a program started now (after an update) can take it.
    void release();

signals:
    // A second launch on this display asked this instance to come forward.
    void activationRequested();

private:
    void readEvents();
    void takeBusName();

    QString m_identifier;
    QString m_serverError;
    std::unique_ptr<X11Connection> m_x11;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    xcb_atom_t m_activate = XCB_ATOM_NONE;
    bool m_claimed = false;
    QSocketNotifier* m_notifier = nullptr;
    bool m_ownsBusName = false;
    QLoggingCategory m_log;
};

}  // namespace lumaro
