/*
 * Serves whole-domain reads and writes from the same map that object and setObject use.
 */
#include "Settings/InMemoryUserDefaults.h"

namespace lumaro {

InMemoryUserDefaults::InMemoryUserDefaults(QString domain)
    : m_domain(std::move(domain))
{
}

std::optional<QVariantMap> InMemoryUserDefaults::persistentDomain(const QString& domain) const
{
    // An empty domain reads as absent, even after an empty map was written.
    if (domain != m_domain || m_values.isEmpty())
        return std::nullopt;
    return m_values;
}

void InMemoryUserDefaults::setPersistentDomain(const QVariantMap& values, const QString& domain)
{
    if (domain == m_domain)
        m_values = values;
}

}  // namespace lumaro
