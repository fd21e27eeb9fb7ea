#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

class QSettings;

namespace lumaro {

// Key-value preferences of one domain. Values keep their kind: a text, a data value, a Boolean,
// a number, a list or a map each come back as what was stored.
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    // The stored value, or an invalid QVariant when the key holds nothing.
    virtual QVariant object(const QString& key) const = 0;
    virtual void setObject(const QString& key, const QVariant& value) = 0;

    // A whole domain as one map; none when the domain does not exist.
    virtual std::optional<QVariantMap> persistentDomain(const QString& domain) const = 0;
    virtual void setPersistentDomain(const QVariantMap& values, const QString& domain) = 0;

    // Typed reads: none unless the key holds a value of exactly that kind.
    std::optional<QString> string(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;

    void setString(const QString& key, const QString& value) { setObject(key, value); }
    void setData(const QString& key, const QByteArray& value) { setObject(key, value); }
    void setBool(const QString& key, bool value) { setObject(key, value); }
};

// One JSON file per domain in a configuration directory ("<directory>/<domain>.json"),
// written atomically and flushed after every change.
class JsonFileUserDefaults final : public UserDefaults {
public:
    JsonFileUserDefaults(QString configDirectory, QString domain);
    ~JsonFileUserDefaults() override;

    // The user's configuration directory ($XDG_CONFIG_HOME, else ~/.config).
    static QString standardConfigDirectory();

    QVariant object(const QString& key) const override;
    void setObject(const QString& key, const QVariant& value) override;
    std::optional<QVariantMap> persistentDomain(const QString& domain) const override;
    void setPersistentDomain(const QVariantMap& values, const QString& domain) override;

    QString filePath() const;

private:
    QString pathOf(const QString& domain) const;
    std::unique_ptr<QSettings> open(const QString& domain) const;

    QString m_configDirectory;
    QString m_domain;
    std::unique_ptr<QSettings> m_settings;
};

}  // namespace lumaro
