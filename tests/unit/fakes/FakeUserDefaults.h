#pragma once

#include "Settings/UserDefaults.h"

#include <QMap>
#include <QStringList>

namespace lumaro::testing {

// In-memory preferences of several domains; records every key written to the own domain.
class FakeUserDefaults final : public UserDefaults {
public:
    explicit FakeUserDefaults(QString domain = QStringLiteral("com.velderan.lumaro"))
        : m_domain(std::move(domain))
    {
        m_domains.insert(m_domain, {});
    }

    QVariant object(const QString& key) const override { return m_domains.value(m_domain).value(key); }
    void setObject(const QString& key, const QVariant& value) override
    {
        m_domains[m_domain].insert(key, value);
        writtenKeys.append(key);
    }
    std::optional<QVariantMap> persistentDomain(const QString& domain) const override
    {
        if (!m_domains.contains(domain))
            return std::nullopt;
        return m_domains.value(domain);
    }
    void setPersistentDomain(const QVariantMap& values, const QString& domain) override
    {
        m_domains.insert(domain, values);
        writtenDomains.append(domain);
    }

    std::optional<SettingsWriteError> writeError() const override { return failure; }
    // Nothing is written anywhere: a failure lasts until the test clears it.
    void retryWrite() override { }
    std::optional<QString> unreadableFileCopy() const override { return unreadableCopy; }

    void removeDomain(const QString& domain) { m_domains.remove(domain); }

    // What every write reports while set; the values are kept in memory all the same.
    std::optional<SettingsWriteError> failure;
    // Where the file that could not be read was copied at start, as the test sets it.
    std::optional<QString> unreadableCopy;

    QStringList writtenKeys;
    QStringList writtenDomains;

private:
    QString m_domain;
    QMap<QString, QVariantMap> m_domains;
};

}  // namespace lumaro::testing
