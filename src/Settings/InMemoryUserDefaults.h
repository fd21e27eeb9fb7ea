#pragma once

#include "Settings/UserDefaults.h"

namespace lumaro {

// The preferences of one domain kept in memory, where there is no folder to keep them in: every write
// succeeds and nothing outlives the process. Other domains hold nothing, and writing one keeps nothing.
class InMemoryUserDefaults final : public UserDefaults {
public:
    explicit InMemoryUserDefaults(QString domain);

    QVariant object(const QString& key) const override { return m_values.value(key); }
    void setObject(const QString& key, const QVariant& value) override { m_values.insert(key, value); }
    std::optional<QVariantMap> persistentDomain(const QString& domain) const override;
    void setPersistentDomain(const QVariantMap& values, const QString& domain) override;
    std::optional<SettingsWriteError> writeError() const override { return std::nullopt; }
    void retryWrite() override { }
    std::optional<QString> unreadableFileCopy() const override { return std::nullopt; }

private:
    QString m_domain;
    QVariantMap m_values;
};

}  // namespace lumaro
