#include "Platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumaro {

namespace {

// Names are random, so a clash means someone else's file; a few tries get past any chance clash.
constexpr int temporaryNameAttempts = 16;
constexpr mode_t permissionBits = 07777;
// A temporary file is named after the file, this and a random number in base 36.
const QString temporarySuffix = QStringLiteral(".tmp-");

QString systemWords(int error)
{
    char buffer[256];
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}

// Flushes a folder's entries (a rename within it above all) to the disk.
int syncFolder(const QByteArray& folder)
{
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    const int error = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return error;
}

}  // namespace

AtomicFile::AtomicFile(QString path)
    : m_path(std::move(path))
{
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::removeLeftovers(const QString& path)
{
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    const QRegularExpression temporaryName(
        QStringLiteral("^%1%2[0-9a-z]+$")
            .arg(QRegularExpression::escape(file.fileName()), QRegularExpression::escape(temporarySuffix)));
    for (const QString& name :
        folder.entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden | QDir::System)) {
        if (temporaryName.match(name).hasMatch() && QFile::remove(folder.filePath(name)))
            qInfo("Removed %s, left by a write that did not finish.", qUtf8Printable(folder.filePath(name)));
    }
}

std::optional<QString> AtomicFile::open()
{
    if (m_failure || m_descriptor >= 0)
        return m_failure;
    const QByteArray path = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < temporaryNameAttempts && m_descriptor < 0; ++attempt) {
        const QByteArray candidate = path + QFile::encodeName(temporarySuffix)
            + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // Created like any new file, so the umask applies as it would to the file itself.
        m_descriptor = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_descriptor >= 0)
            m_temporaryPath = candidate;
        else if (errno != EEXIST)
            return fail(errno);
    }
    if (m_descriptor < 0)
        return fail(EEXIST);
    struct stat existing { };
    if (::lstat(path.constData(), &existing) == 0 && S_ISREG(existing.st_mode)
        && ::fchmod(m_descriptor, existing.st_mode & permissionBits) != 0)
        return fail(errno);
    return std::nullopt;
}

std::optional<QString> AtomicFile::write(QByteArrayView bytes)
{
    if (m_descriptor < 0)
        return m_failure ? m_failure : fail(EBADF);
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_descriptor, data, static_cast<std::size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        data += written;
        left -= written;
    }
    return std::nullopt;
}

std::optional<QString> AtomicFile::commit()
{
    if (m_descriptor < 0)
        return m_failure ? m_failure : fail(EBADF);
    if (::fsync(m_descriptor) != 0)
        return fail(errno);
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    // A failed close may be the first word of a failed write (on a network file system above all).
    if (::close(descriptor) != 0)
        return fail(errno);
    if (::rename(m_temporaryPath.constData(), QFile::encodeName(m_path).constData()) != 0)
        return fail(errno);
    m_temporaryPath.clear();
    // The rename was the commit: the file holds the new bytes, and a crash before its folder reaches the disk
    // could at worst bring the old ones back.
    if (const int error = syncFolder(QFile::encodeName(QFileInfo(m_path).absolutePath()))) {
        qWarning("%s was written, but its folder could not be flushed to the disk (%s).",
            qUtf8Printable(m_path), qUtf8Printable(systemWords(error)));
    }
    return std::nullopt;
}

std::optional<QString> AtomicFile::fail(int error)
{
    m_failure = systemWords(error);
    discard();
    return m_failure;
}

void AtomicFile::discard()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
    if (!m_temporaryPath.isEmpty()) {
        ::unlink(m_temporaryPath.constData());
        m_temporaryPath.clear();
    }
}

std::optional<QString> writeFileAtomically(const QString& path, QByteArrayView bytes)
{
    AtomicFile file(path);
    if (auto failure = file.open())
        return failure;
    if (auto failure = file.write(bytes))
        return failure;
    return file.commit();
}

}  // namespace lumaro
