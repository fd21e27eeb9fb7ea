#include "Services/Updates/UpdateArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <zlib.h>

#include <cstring>
#include <memory>
#include <vector>

namespace lumaro {

namespace {

constexpr int blockSize = 512;
constexpr qint64 maximumHeaderExtensionSize = qint64 {64} * 1024;

UpdateFailure unsafe(const QString& detail)
{
    return {UpdateFailure::Kind::unsafeArchive, detail};
}

UpdateFailure damaged(const QString& detail)
{
    return {UpdateFailure::Kind::damagedArchive, detail};
}

// Reads the decompressed bytes of a gzip file in order.
class GzipReader {
public:
    explicit GzipReader(const QString& path)
        : m_file(path)
    {
        std::memset(&m_stream, 0, sizeof m_stream);
        m_open = m_file.open(QIODevice::ReadOnly) && inflateInit2(&m_stream, 16 + MAX_WBITS) == Z_OK;
    }
    ~GzipReader()
    {
        if (m_open)
            inflateEnd(&m_stream);
    }

    bool isOpen() const { return m_open; }
    bool failed() const { return m_failed; }

    // Exactly `size` bytes, or false at the end of the data or on damaged data.
    bool read(char* buffer, qint64 size)
    {
        m_stream.next_out = reinterpret_cast<Bytef*>(buffer);
        m_stream.avail_out = static_cast<uInt>(size);
        while (m_stream.avail_out > 0) {
            if (m_stream.avail_in == 0) {
                m_input.resize(std::size_t {64} * 1024);
                const qint64 got = m_file.read(m_input.data(), qint64(m_input.size()));
                if (got <= 0)
                    return false;
                m_stream.next_in = reinterpret_cast<Bytef*>(m_input.data());
                m_stream.avail_in = static_cast<uInt>(got);
            }
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            if (result == Z_STREAM_END && m_stream.avail_out > 0)
                return false;
            if (result != Z_OK && result != Z_STREAM_END) {
                m_failed = true;
                return false;
            }
        }
        return true;
    }

private:
    QFile m_file;
    z_stream m_stream;
    std::vector<char> m_input;
    bool m_open = false;
    bool m_failed = false;
};

std::optional<qint64> octal(const char* field, int length)
{
    qint64 value = 0;
    int i = 0;
    while (i < length && field[i] == ' ')
        ++i;
    bool any = false;
    for (; i < length && field[i] >= '0' && field[i] <= '7'; ++i) {
        value = value * 8 + (field[i] - '0');
        any = true;
        if (value > UpdateArchive::maximumUnpackedSize)
            return std::nullopt;
    }
    for (; i < length; ++i)
        if (field[i] != ' ' && field[i] != '\0')
            return std::nullopt;
    return any ? std::optional<qint64>(value) : std::nullopt;
}

QString fieldText(const char* field, int length)
{
    return QString::fromUtf8(field, static_cast<qsizetype>(strnlen(field, length)));
}

bool checksumMatches(const char* header)
{
    const auto stored = octal(header + 148, 8);
    if (!stored)
        return false;
    qint64 sum = 0;
    for (int i = 0; i < blockSize; ++i)
        sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(header[i]);
    return sum == *stored;
}

// The path's parts below the destination; none for absolute paths and paths with "..".
std::optional<QStringList> relativeParts(const QString& path)
{
    if (path.startsWith(u'/') || path.contains(QChar(0)))
        return std::nullopt;
    QStringList parts;
    for (const QString& part : path.split(u'/')) {
        if (part.isEmpty() || part == QStringLiteral("."))
            continue;
        if (part == QStringLiteral(".."))
            return std::nullopt;
        parts << part;
    }
    return parts;
}

// Whether a link at `linkParts` with `target` stays below the destination by its words alone.
bool linkStaysInside(const QStringList& linkParts, const QString& target)
{
    if (target.isEmpty() || target.startsWith(u'/'))
        return false;
    QStringList resolved = linkParts.mid(0, linkParts.size() - 1);
    for (const QString& part : target.split(u'/')) {
        if (part.isEmpty() || part == QStringLiteral("."))
            continue;
        if (part == QStringLiteral("..")) {
            if (resolved.isEmpty())
                return false;
            resolved.removeLast();
        } else {
            resolved << part;
        }
    }
    return true;
}

// Creates the folders of `parts` below root, refusing to pass through anything that is not a real
// folder (a link in particular).
bool makeFolders(const QString& root, const QStringList& parts)
{
    QString path = root;
    for (const QString& part : parts) {
        path += u'/' + part;
        const QFileInfo info(path);
        if (info.isSymLink())
            return false;
        if (info.exists()) {
            if (!info.isDir())
                return false;
            continue;
        }
        if (!QDir().mkdir(path))
            return false;
    }
    return true;
}

// The "path" and "linkpath" records of a pax extended header.
void readPaxRecords(const QByteArray& data, QString* path, QString* linkPath)
{
    qsizetype position = 0;
    while (position < data.size()) {
        const qsizetype space = data.indexOf(' ', position);
        if (space < 0)
            return;
        const qsizetype length = data.mid(position, space - position).toLongLong();
        if (length <= 0 || position + length > data.size())
            return;
        const QByteArray record = data.mid(space + 1, position + length - space - 2);
        const qsizetype equals = record.indexOf('=');
        if (equals > 0) {
            const QByteArray key = record.left(equals);
            const QString value = QString::fromUtf8(record.mid(equals + 1));
            if (key == "path")
                *path = value;
            else if (key == "linkpath")
                *linkPath = value;
        }
        position += length;
    }
}

std::optional<UpdateFailure> checkLinksResolveInside(const QString& destination)
{
    const QString root = QFileInfo(destination).canonicalFilePath();
    QDirIterator entries(destination, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo info(entries.next());
        if (!info.isSymLink())
            continue;
        const QString resolved = info.canonicalFilePath();
        if (resolved.isEmpty() || !(resolved == root || resolved.startsWith(root + u'/')))
            return unsafe(QStringLiteral("link %1 leads outside").arg(info.filePath()));
    }
    return std::nullopt;
}

}  // namespace

std::optional<UpdateFailure> UpdateArchive::extract(
    const QString& archivePath, const QString& destination, const std::stop_token& stop)
{
    GzipReader reader(archivePath);
    if (!reader.isOpen())
        return damaged(QStringLiteral("cannot open the archive"));

    qint64 unpacked = 0;
    int entries = 0;
    QString longPath;
    QString longLinkPath;
    char header[blockSize];
    for (;;) {
        if (stop.stop_requested())
            return UpdateFailure {UpdateFailure::Kind::installFailed, QStringLiteral("cancelled")};
        if (!reader.read(header, blockSize))
            return damaged(QStringLiteral("the archive ends early"));
        if (std::all_of(header, header + blockSize, [](char c) { return c == 0; }))
            break;
        if (!checksumMatches(header))
            return damaged(QStringLiteral("bad header checksum"));
        if (++entries > maximumEntries)
            return unsafe(QStringLiteral("too many entries"));
        const auto size = octal(header + 124, 12);
        if (!size)
            return damaged(QStringLiteral("bad entry size"));
        unpacked += *size;
        if (unpacked > maximumUnpackedSize)
            return unsafe(QStringLiteral("too large when unpacked"));
        const char type = header[156];

        std::vector<char> data(static_cast<std::size_t>((*size + blockSize - 1) / blockSize * blockSize));
        const bool isFileData = type == '0' || type == '\0' || type == '7';
        const bool isExtension = type == 'x' || type == 'g' || type == 'L' || type == 'K';
        if (isExtension && *size > maximumHeaderExtensionSize)
            return unsafe(QStringLiteral("oversized header extension"));
        if (!data.empty() && !reader.read(data.data(), static_cast<qint64>(data.size())))
            return damaged(QStringLiteral("the archive ends inside an entry"));

        if (type == 'x' || type == 'L' || type == 'K' || type == 'g') {
            const QByteArray bytes(data.data(), static_cast<qsizetype>(*size));
            if (type == 'x')
                readPaxRecords(bytes, &longPath, &longLinkPath);
            else if (type == 'L')
                longPath = QString::fromUtf8(
                    bytes.constData(), static_cast<qsizetype>(strnlen(bytes.constData(), bytes.size())));
            else if (type == 'K')
                longLinkPath = QString::fromUtf8(
                    bytes.constData(), static_cast<qsizetype>(strnlen(bytes.constData(), bytes.size())));
            continue;
        }

        QString path = fieldText(header, 100);
        if (std::memcmp(header + 257, "ustar", 5) == 0 && header[345] != '\0')
            path = fieldText(header + 345, 155) + u'/' + path;
        if (!longPath.isEmpty())
            path = longPath;
        QString linkTarget = longLinkPath.isEmpty() ? fieldText(header + 157, 100) : longLinkPath;
        longPath.clear();
        longLinkPath.clear();

        const auto parts = relativeParts(path);
        if (!parts)
            return unsafe(QStringLiteral("path %1 leaves the archive's folder").arg(path));
        if (parts->isEmpty()) {
            if (type == '5')
                continue;
            return unsafe(QStringLiteral("entry without a name"));
        }
        if (!makeFolders(destination, parts->mid(0, parts->size() - 1)))
            return unsafe(QStringLiteral("path %1 passes through a link or a file").arg(path));
        const QString target = destination + u'/' + parts->join(u'/');

        if (type == '5') {
            if (!makeFolders(destination, *parts))
                return unsafe(QStringLiteral("folder %1 collides with another entry").arg(path));
        } else if (type == '2') {
            if (!linkStaysInside(*parts, linkTarget))
                return unsafe(QStringLiteral("link %1 leads outside").arg(path));
            if (!QFile::link(linkTarget, target))
                return unsafe(QStringLiteral("link %1 collides with another entry").arg(path));
        } else if (isFileData) {
            QFile file(target);
            // NewOnly never follows or replaces an existing entry, a link included.
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return unsafe(QStringLiteral("file %1 collides with another entry").arg(path));
            // Small files wait in the buffer: a full disk shows only when it is flushed.
            if (file.write(data.data(), *size) != *size || !file.flush())
                return UpdateFailure {UpdateFailure::Kind::installFailed, file.errorString()};
            const auto mode = octal(header + 100, 8).value_or(0644);
            QFile::Permissions permissions
                = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
            if (mode & 0111)
                permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
            file.setPermissions(permissions);
            file.close();
            if (file.error() != QFileDevice::NoError)
                return UpdateFailure {UpdateFailure::Kind::installFailed, file.errorString()};
        } else {
            return unsafe(QStringLiteral("entry %1 is neither a file, a folder nor a link").arg(path));
        }
    }
    return checkLinksResolveInside(destination);
}

}  // namespace lumaro
