#pragma once

#include <QByteArray>

#include <optional>

namespace lumaro {

// An environment variable that holds a D-Bus address, pointed for a while at a bus that cannot exist, so
// that the connections made meanwhile fail at once instead of waiting on a bus that does not answer; put
// back as it was for the programs Lumaro starts later.
class DBusAddressOverride {
public:
    explicit DBusAddressOverride(const char* variable);

    DBusAddressOverride(const DBusAddressOverride&) = delete;
    DBusAddressOverride& operator=(const DBusAddressOverride&) = delete;

    // The value before any override; none when the variable was not set.
    const std::optional<QByteArray>& original() const { return m_original; }
    bool isOverridden() const { return m_overridden; }

    void pointAtNoBus();
    void restore();

private:
    const char* m_variable;
    std::optional<QByteArray> m_original;
    bool m_overridden = false;
};

}  // namespace lumaro
