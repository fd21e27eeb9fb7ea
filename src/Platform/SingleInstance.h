#pragma once

#include <QString>

namespace lumaro {

// Claims a well-known name on the session bus so a second launch in the same session can tell.
class SingleInstance {
public:
    enum class Claim { claimed, alreadyRunning, noSessionBus };

    explicit SingleInstance(QString busName);
    ~SingleInstance();

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Claim claim();
    // Gives the name up early, so a program started now (after an update) can claim it.
    void release();

private:
    QString m_busName;
    bool m_claimed = false;
};

}  // namespace lumaro
