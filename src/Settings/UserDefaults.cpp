/*
 * Keeps one domain's settings in memory as a document and mirrors it to a JSON file that is
 * replaced atomically. Construction loads the file, and the result governs later writes: a file
 * that was read, was missing or has been copied aside may be replaced, while one that could be
 * neither read nor copied blocks saving for the life of the object. Changes go into the document
 * first and then through one write path, which records either the bytes now on disk or the error
 * that a retry looks at. Other domains bypass the document and use their own files directly.
 */
#include "Settings/UserDefaults.h"

#include "Platform/AtomicFile.h"
#include "Platform/JsonSettingsFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace lumaro {

std::optional<QString> UserDefaults::string(const QString& key) const
{
    const QVariant value = object(key);
    // The exact type is compared because QVariant converts freely: a stored number 5 would
    // otherwise come back as the text "5". A missing key gives an invalid QVariant, which fails
    // the same test.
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

namespace {

// Reads a settings file without ever waiting on it: anything but a regular file is not read.
std::optional<QByteArray> readRegularFile(const QString& path, QString* reason)
{
    // Links are followed, so a link to a regular file passes. A FIFO stops here, since opening one
    // for reading could block until a writer appears.
    if (!QFileInfo(path).isFile()) {
        *reason = QStringLiteral("not a regular file");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so only the error state tells a partial
    // read from a complete one.
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

bool writeAtomically(const QString& path, const QByteArray& bytes, QString* reason)
{
    // A folder that cannot be made fails the write below it, in the system's own words.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (const auto failure = writeFileAtomically(path, bytes)) {
        *reason = *failure;
        return false;
    }
    return true;
}

// Writes a new file that did not exist, through to the disk; false when it existed or failed.
bool writeNewFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // NewOnly makes the creation exclusive: a file that appears after the caller's check makes the
    // open fail instead of being overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // The order matters: flush hands Qt's buffer to the kernel, and only then can fsync push it to
    // the disk.
    const bool written = file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    if (!written)
        file.remove();
    return written;
}

// Copies are numbered from one; the search ends well before any folder could fill up.
constexpr int maximumCopyNumber = 999;

}  // namespace

JsonFileUserDefaults::JsonFileUserDefaults(QString configDirectory, QString domain)
    : m_configDirectory(std::move(configDirectory))
    , m_domain(std::move(domain))
{
    load();
}

QString JsonFileUserDefaults::filePath() const
{
    return pathOf(m_domain);
}

QString JsonFileUserDefaults::pathOf(const QString& domain) const
{
    return QDir(m_configDirectory).filePath(domain + QStringLiteral(".json"));
}

void JsonFileUserDefaults::load()
{
    const QString path = filePath();
    const QFileInfo info(path);
    // A link that leads nowhere guards nothing: the first change replaces it with a file, as any link.
    if (!info.exists()) {
        // A missing file counts as known and empty, which is different from none: writeDocument
        // skips the write if the document's bytes are empty too.
        m_storedBytes = QByteArray();
        return;
    }
    QString reason;
    const auto bytes = readRegularFile(path, &reason);
    if (bytes) {
        if (auto document = SettingsDocument::parse(*bytes)) {
            m_document = std::move(*document);
            // Taken from the document, not from the bytes read, so that writeDocument later
            // compares two results of the same function.
            m_storedBytes = m_document.bytes();
            return;
        }
        if (const auto copy = keepCopy(*bytes)) {
            // The document stays empty and m_keptUnreadableReason unset, so the next change may
            // replace the unreadable file.
            m_unreadableFileCopy = copy;
            qWarning("Settings file %s could not be read; a copy was kept as %s.", qUtf8Printable(path),
                qUtf8Printable(*copy));
            return;
        }
        reason = QStringLiteral("not valid settings data, and no copy of it could be kept");
    }
    // A file that could not even be read ends here as well, as there are no bytes to copy. Nothing
    // clears this reason later, so every write of this object is refused.
    m_keptUnreadableReason = reason;
    qWarning("Settings file %s could not be read (%s); it is left untouched, and changes are not saved.",
        qUtf8Printable(path), qUtf8Printable(reason));
}

// Takes the first usable number: if "-1" holds other bytes and "-2" is free, the copy becomes
// "-2"; if "-1" already holds these bytes, its path is returned and no further copy piles up. With
// all 999 numbers taken by other content the result is none.
std::optional<QString> JsonFileUserDefaults::keepCopy(const QByteArray& bytes) const
{
    const QString path = filePath();
    for (int number = 1; number <= maximumCopyNumber; ++number) {
        const QString copyPath = path + QStringLiteral(".unreadable-%1").arg(number);
        const QFileInfo copy(copyPath);
        // exists() follows links and is false for one that leads nowhere, so isSymLink is needed
        // to treat that name as taken.
        if (copy.exists() || copy.isSymLink()) {
            // A copy of the same bytes from an earlier start already keeps them.
            QString ignored;
            if (readRegularFile(copyPath, &ignored) == bytes)
                return copyPath;
            continue;
        }
        if (!writeNewFile(copyPath, bytes))
            return std::nullopt;
        QString ignored;
        // Reads the new copy back, because load lets the original be replaced on the strength of
        // this result.
        if (readRegularFile(copyPath, &ignored) == bytes)
            return copyPath;
        return std::nullopt;
    }
    return std::nullopt;
}

QVariant JsonFileUserDefaults::object(const QString& key) const
{
    return m_document.value(key);
}

void JsonFileUserDefaults::setObject(const QString& key, const QVariant& value)
{
    m_document.setValue(key, value);
    writeDocument();
}

void JsonFileUserDefaults::writeDocument()
{
    const QByteArray bytes = m_document.bytes();
    // None never equals a byte array, so after a failed write or an unreadable load the document
    // always goes on to write.
    if (m_storedBytes == bytes) {
        m_writeError.reset();
        return;
    }
    write(bytes);
}

void JsonFileUserDefaults::write(const QByteArray& bytes)
{
    const QString path = filePath();
    if (m_keptUnreadableReason) {
        m_writeError = SettingsWriteError {
            SettingsWriteError::Kind::unreadableFileKept, path, *m_keptUnreadableReason};
        return;
    }
    // A link is replaced, never written through: whatever it leads to belongs to someone else.
    const QFileInfo replaced(path);
    // Must be read before the write, which turns the path into a plain file and loses the target
    // named in the warning.
    const std::optional<QString> linkTarget
        = replaced.isSymLink() ? std::optional(replaced.symLinkTarget()) : std::nullopt;
    QString reason;
    if (!writeAtomically(path, bytes, &reason)) {
        // What the file holds now is unknown, so the next change writes again whatever it is.
        m_storedBytes.reset();
        m_writeError = SettingsWriteError {SettingsWriteError::Kind::writeFailed, path, reason};
        return;
    }
    if (linkTarget) {
        qWarning("Settings file %s was a link to %s; the settings are now a file of their own there, and "
                 "%s is left as it was.",
            qUtf8Printable(path), qUtf8Printable(*linkTarget), qUtf8Printable(*linkTarget));
    }
    m_storedBytes = bytes;
    m_writeError.reset();
}

void JsonFileUserDefaults::retryWrite()
{
    // Tries the document as it is now, including changes made since the failure. While the
    // unreadable file is being kept, write only sets the same kind of error again.
    if (m_writeError)
        write(m_document.bytes());
}

std::optional<QVariantMap> JsonFileUserDefaults::persistentDomain(const QString& domain) const
{
    const QString path = pathOf(domain);
    // The own domain is answered from memory, so changes that could not be saved are included; it
    // counts as missing only with neither a file nor a value.
    if (domain == m_domain) {
        const QVariantMap values = m_document.values();
        if (!QFileInfo::exists(path) && values.isEmpty())
            return std::nullopt;
        return values;
    }
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QString reason;
    const auto bytes = readRegularFile(path, &reason);
    const auto values = bytes ? decodeSettingsDocument(*bytes) : std::nullopt;
    if (!values)
        qWarning("Settings file %s could not be read; it is left untouched.", qUtf8Printable(path));
    // An existing file that cannot be decoded gives an empty map, because none is reserved for a
    // domain without a file.
    return values.value_or(QVariantMap());
}

void JsonFileUserDefaults::setPersistentDomain(const QVariantMap& values, const QString& domain)
{
    if (domain == m_domain) {
        m_document.setValues(values);
        writeDocument();
        return;
    }
    QString reason;
    const QString path = pathOf(domain);
    // A failure is only logged: m_writeError speaks for the own domain, and retryWrite writes no
    // other.
    if (!writeAtomically(path, encodeSettingsDocument(values), &reason))
        qWarning("Settings file %s could not be written: %s", qUtf8Printable(path), qUtf8Printable(reason));
}

}  // namespace lumaro
