/*
 * Captures the variable once, at construction, so repeated overrides still lead back to that
 * value; callers must call restore() themselves, as destruction does not.
 */
#include "Platform/DBus/DBusAddressOverride.h"

#include <QtGlobal>

namespace lumaro {

namespace {

// Connecting to it fails at once.
const char* const noBus = "unix:path=/nonexistent/lumaro-no-bus";

}  // namespace

DBusAddressOverride::DBusAddressOverride(const char* variable)
    : m_variable(variable)
{
    // qgetenv alone returns an empty array for both unset and empty.
    if (qEnvironmentVariableIsSet(m_variable))
        m_original = qgetenv(m_variable);
}

void DBusAddressOverride::pointAtNoBus()
{
    qputenv(m_variable, noBus);
    m_overridden = true;
}

void DBusAddressOverride::restore()
{
    // Without an override, a value set since construction stays untouched.
    if (!m_overridden)
        return;
    if (m_original)
        qputenv(m_variable, *m_original);
    else
        qunsetenv(m_variable);
    m_overridden = false;
}

}  // namespace lumaro
