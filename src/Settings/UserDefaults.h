#pragma once

#include "Platform/JsonSettingsFormat.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace lumaro {

// Why the latest change of the settings could not be written; the change is kept in memory and written
// with the next one or when the write is tried again.
struct SettingsWriteError {
    enum class Kind {
        // Writing the file failed.
        writeFailed,
        // The file could not be read and no intact copy of it could be kept, so it is left untouched.
        unreadableFileKept,
    };
    Kind kind = Kind::writeFailed;
    QString filePath;
    // The system's own words for the failure, as plain text; may be empty.
    QString detail;

    friend bool operator==(const SettingsWriteError&, const SettingsWriteError&) = default;
};

// Key-value preferences of one domain. Values keep their kind: a text, a data value, a Boolean,
// a number, a list or a map each come back as what was stored. A stored value of no such kind comes
// back as a value of its own type that is stored again exactly as it was.
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    // The stored value, or an invalid QVariant when the key holds nothing.
    virtual QVariant object(const QString& key) const = 0;
    virtual void setObject(const QString& key, const QVariant& value) = 0;

    // A whole domain as one map; none when the domain does not exist.
    virtual std::optional<QVariantMap> persistentDomain(const QString& domain) const = 0;
    virtual void setPersistentDomain(const QVariantMap& values, const QString& domain) = 0;

    // Why the latest write of the own domain failed; none once a write succeeded.
    virtual std::optional<SettingsWriteError> writeError() const = 0;
    // After a failed write, writes what is in memory once more (there may be room on the disk again);
    // does nothing while the latest write succeeded.
    virtual void retryWrite() = 0;
    // Where the own domain's file was copied because it could not be read when it was loaded; none
    // when it was read.
    virtual std::optional<QString> unreadableFileCopy() const = 0;

    // Typed reads: none unless the key holds a value of exactly that kind.
    std::optional<QString> string(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;

    void setString(const QString& key, const QString& value) { setObject(key, value); }
    void setData(const QString& key, const QByteArray& value) { setObject(key, value); }
    void setBool(const QString& key, bool value) { setObject(key, value); }
};

// One JSON file per domain in a configuration directory ("<directory>/<domain>.json"), replaced
// atomically on every change; a change that leaves every value as it was writes nothing, and every value
// no change replaced is written back byte for byte as it stood. A file that
// cannot be read is never overwritten unless an intact copy of it was kept beside it first, under the
// next free number ("<file>.unreadable-1", "-2", ...); without one, changes stay in memory.
class JsonFileUserDefaults final : public UserDefaults {
public:
    JsonFileUserDefaults(QString configDirectory, QString domain);

    QVariant object(const QString& key) const override;
    void setObject(const QString& key, const QVariant& value) override;
    std::optional<QVariantMap> persistentDomain(const QString& domain) const override;
    void setPersistentDomain(const QVariantMap& values, const QString& domain) override;
    std::optional<SettingsWriteError> writeError() const override { return m_writeError; }
    void retryWrite() override;
    std::optional<QString> unreadableFileCopy() const override { return m_unreadableFileCopy; }

    QString filePath() const;

private:
    QString pathOf(const QString& domain) const;
    void load();
    // Keeps an intact numbered copy of the bytes of the unreadable file; the copy's path, or none.
    std::optional<QString> keepCopy(const QByteArray& bytes) const;
    // Writes the document unless the file already holds exactly its bytes.
    void writeDocument();
    void write(const QByteArray& bytes);

    QString m_configDirectory;
    QString m_domain;
    SettingsDocument m_document;
    // What the file holds as far as this object knows; none when that is unknown or unreadable.
    std::optional<QByteArray> m_storedBytes;
    // Set while the file on disk is unreadable and no copy of it exists: it must not be replaced.
    std::optional<QString> m_keptUnreadableReason;
    std::optional<SettingsWriteError> m_writeError;
    std::optional<QString> m_unreadableFileCopy;
};

}  // namespace lumaro
