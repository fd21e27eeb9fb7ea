#pragma once

// Seam: the focus coordinator and the App Finder bring an application to the front through this.

#include <QtGlobal>

namespace lumaro {

// Brings an application to the front.
class AppActivating {
public:
    virtual ~AppActivating() = default;

    // Whether the system accepted the activation of the process's application. Main thread only.
    virtual bool activate(qint32 processIdentifier) = 0;
};

}  // namespace lumaro
