/*
 * Overrides one environment variable and restores its earlier state on destruction, so overrides
 * of the same name must end in reverse order.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace lumaro::testing {

// Sets or unsets an environment variable for the life of the object.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::optional<QByteArray>& value)
        : m_name(name)
        , m_previous(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~EnvironmentVariable() { set(m_previous); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    void set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

    // Only the pointer is kept, so the name must outlive the object.
    const char* m_name;
    // Empty when the variable was unset, so that restoring unsets it again.
    std::optional<QByteArray> m_previous;
};

}  // namespace lumaro::testing
