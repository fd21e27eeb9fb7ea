#include "Settings/UserDefaults.h"

#include "Platform/JsonSettingsFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace lumaro {

std::optional<QString> UserDefaults::string(const QString& key) const
{
    const QVariant value = object(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QByteArray> UserDefaults::data(const QString& key) const
{
    const QVariant value = object(key);
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

std::optional<bool> UserDefaults::boolean(const QString& key) const
{
    const QVariant value = object(key);
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

JsonFileUserDefaults::JsonFileUserDefaults(QString configDirectory, QString domain)
    : m_configDirectory(std::move(configDirectory))
    , m_domain(std::move(domain))
    , m_settings(open(m_domain))
{
    // An unreadable file is kept aside rather than overwritten by the next change.
    if (m_settings->status() == QSettings::FormatError) {
        const QString path = filePath();
        QFile::remove(path + QStringLiteral(".unreadable"));
        QFile::copy(path, path + QStringLiteral(".unreadable"));
        qWarning("Settings file %s could not be read; a copy was kept as %s.unreadable", qUtf8Printable(path),
            qUtf8Printable(path));
    }
}

JsonFileUserDefaults::~JsonFileUserDefaults() = default;

QString JsonFileUserDefaults::standardConfigDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString JsonFileUserDefaults::filePath() const
{
    return pathOf(m_domain);
}

QString JsonFileUserDefaults::pathOf(const QString& domain) const
{
    return QDir(m_configDirectory).filePath(domain + QStringLiteral(".json"));
}

std::unique_ptr<QSettings> JsonFileUserDefaults::open(const QString& domain) const
{
    QDir().mkpath(m_configDirectory);
    return std::make_unique<QSettings>(pathOf(domain), jsonSettingsFormat());
}

QVariant JsonFileUserDefaults::object(const QString& key) const
{
    return m_settings->value(key);
}

void JsonFileUserDefaults::setObject(const QString& key, const QVariant& value)
{
    m_settings->setValue(key, value);
    m_settings->sync();
}

std::optional<QVariantMap> JsonFileUserDefaults::persistentDomain(const QString& domain) const
{
    if (!QFileInfo::exists(pathOf(domain)))
        return std::nullopt;
    const auto settings = domain == m_domain ? nullptr : open(domain);
    QSettings& source = settings ? *settings : *m_settings;
    source.sync();
    QVariantMap values;
    const QStringList keys = source.allKeys();
    for (const QString& key : keys)
        values.insert(key, source.value(key));
    return values;
}

void JsonFileUserDefaults::setPersistentDomain(const QVariantMap& values, const QString& domain)
{
    const auto settings = domain == m_domain ? nullptr : open(domain);
    QSettings& target = settings ? *settings : *m_settings;
    target.clear();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        target.setValue(it.key(), it.value());
    target.sync();
}

}  // namespace lumaro
