#pragma once

// Seam: the window-move manager learns which application window commands act on through this.

#include <QString>

#include <cstdint>
#include <optional>

namespace lumaro {

// The application a window command acts on.
struct ActiveApplication {
    std::int32_t processIdentifier = 0;
    // Its name, or "Active App" when it has none.
    QString name;

    friend bool operator==(const ActiveApplication&, const ActiveApplication&) = default;
};

// Tells which application window commands act on.
class ActiveApplicationProviding {
public:
    virtual ~ActiveApplicationProviding() = default;

    // The frontmost application; none when there is none, when it is this program or when it has
    // ended. Main thread only.
    virtual std::optional<ActiveApplication> activeApplication() = 0;
};

}  // namespace lumaro
