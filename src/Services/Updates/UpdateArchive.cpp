/*
 * Unpacks a tar stream, gzip-compressed or plain, into a folder in one forward pass. TarExtraction
 * reads a header block, checks it, then either stores a long name for the next entry or writes the
 * entry out; each step must consume the entry's padded data so that the next read starts on a
 * header. Paths and link targets are checked by their words before anything is made, and links are
 * checked again on disk once the tree is complete. The first failure stops the pass and is
 * returned as it is.
 */
#include "Services/Updates/UpdateArchive.h"

#include "Services/Updates/GzipDevice.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <vector>

namespace lumaro {

namespace {

constexpr int blockSize = 512;
constexpr qint64 maximumHeaderExtensionSize = qint64 {64} * 1024;

using Kind = UpdateFailure::Kind;

UpdateFailure damaged(const QString& detail)
{
    return {Kind::damagedArchive, detail};
}

// An entry's data takes whole blocks.
qint64 paddedSize(qint64 size)
{
    // Rounds up to the next multiple of 512: 0 stays 0, 1 and 512 give 512, and 513 gives 1024.
    return (size + blockSize - 1) / blockSize * blockSize;
}

// Exactly `size` bytes, or false at the end of the data or on damaged data.
bool readExactly(QIODevice& device, char* buffer, qint64 size)
{
    // A single read may return fewer bytes than asked for, so it repeats until the buffer is full.
    while (size > 0) {
        const qint64 got = device.read(buffer, size);
        if (got <= 0)
            return false;
        buffer += got;
        size -= got;
    }
    return true;
}

// Reads a tar number: optional leading spaces, octal digits, then only spaces or NULs. "0000644"
// gives 420, while an empty field or any other byte gives nothing, which also refuses sizes stored
// in binary form. The longest field read here has 12 digits, at most 8^12 - 1, so the value cannot
// overflow.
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
    }
    for (; i < length; ++i)
        if (field[i] != ' ' && field[i] != '\0')
            return std::nullopt;
    return any ? std::optional<qint64>(value) : std::nullopt;
}

// A name that fills its field has no closing NUL, so the length has to bound the search.
QString fieldText(const char* field, int length)
{
    return QString::fromUtf8(field, static_cast<qsizetype>(strnlen(field, length)));
}

// Adds up all 512 header bytes as unsigned values, with the eight bytes of the checksum field
// counted as spaces, because the sum was made before the field was filled in.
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
    // Header fields end at the first NUL, but a pax value can hold one, and the system would cut
    // the path there.
    if (path.startsWith(u'/') || path.contains(QChar(0)))
        return std::nullopt;
    QStringList parts;
    // "./app//bin" gives "app" and "bin". Any ".." is refused, even in "a/../b", which would stay
    // inside.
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
    // A target is relative to the folder that holds the link, so the link's own name is dropped.
    // For a link "app/lib/x", the target "../bin/y" goes from app/lib to app and ends at
    // app/bin/y, while "../../../y" runs out of parts at the third ".." and is refused. Links on
    // the way are not followed here; checkLinksResolveInside does that later.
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

// Whether something, a dangling link included, is at the path already.
bool isTaken(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one, so the link itself is asked about
    // too.
    return info.exists() || info.isSymLink();
}

// Creates the folders of `parts` below root, refusing to pass through anything that is not a real
// folder (a link in particular).
std::optional<UpdateFailure> makeFolders(const QString& root, const QStringList& parts)
{
    QString path = root;
    for (const QString& part : parts) {
        path += u'/' + part;
        const QFileInfo info(path);
        // Must come before the folder test: isDir() follows links, so a link to a folder would
        // pass as a folder.
        if (info.isSymLink())
            return UpdateFailure {Kind::unsafeArchive, QStringLiteral("%1 is below a link").arg(path)};
        if (info.exists()) {
            if (!info.isDir())
                return UpdateFailure {Kind::duplicateEntry, QStringLiteral("%1 is a file").arg(path)};
            // A real folder that is there already is fine, since many entries share parents and an
            // archive may list a folder after its contents.
            continue;
        }
        if (!QDir().mkdir(path))
            return UpdateFailure {Kind::installFailed, QStringLiteral("cannot make %1").arg(path)};
    }
    return std::nullopt;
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

// Every link, followed to the end, must land below the unpacked tree's top folder: a link to that folder
// itself or above it would hand the installed program a way out of its own tree.
std::optional<UpdateFailure> checkLinksResolveInside(const QString& destination)
{
    // Made canonical as well, so that a link somewhere above the destination does not make the
    // prefixes differ.
    const QString root = QFileInfo(UpdateArchive::treeRoot(destination)).canonicalFilePath();
    QDirIterator entries(destination, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo info(entries.next());
        if (!info.isSymLink())
            continue;
        const QString resolved = info.canonicalFilePath();
        // A dangling link or a loop resolves to nothing and is refused. The added slash matters:
        // without it a root ".../app" would also accept ".../app-old", and the root itself.
        if (resolved.isEmpty() || !resolved.startsWith(root + u'/'))
            return UpdateFailure {
                Kind::unsafeArchive, QStringLiteral("link %1 leads outside").arg(info.filePath())};
    }
    return std::nullopt;
}

// One pass over a tar stream into the destination. An entry's data goes from the stream to its file a
// chunk at a time, so an entry of any size takes no more memory than one chunk.
class TarExtraction {
public:
    TarExtraction(
        QIODevice& tar, const QString& destination, const std::stop_token& stop, UpdateArchiveLimits limits)
        : m_tar(tar)
        , m_destination(destination)
        , m_stop(stop)
        , m_limits(limits)
        , m_chunk(static_cast<std::size_t>(UpdateArchive::chunkSize))
    {
    }

    // Goes through the archive until the first all-zero block, which marks the end; data that
    // stops without one counts as cut off. The checksum is tested before any field is used, and
    // both limits before the entry's data is read. Extension headers count towards the limits too.
    std::optional<UpdateFailure> run()
    {
        qint64 unpacked = 0;
        int entries = 0;
        char header[blockSize];
        for (;;) {
            if (m_stop.stop_requested())
                return cancelled();
            if (!readExactly(m_tar, header, blockSize))
                return damaged(QStringLiteral("the archive ends early"));
            if (std::all_of(header, header + blockSize, [](char c) { return c == 0; }))
                break;
            if (!checksumMatches(header))
                return damaged(QStringLiteral("bad header checksum"));
            if (++entries > m_limits.entries)
                return UpdateFailure {Kind::tooManyEntries, QString::number(entries)};
            const auto size = octal(header + 124, 12);
            if (!size)
                return damaged(QStringLiteral("bad entry size"));
            // One size is below 8^12 and the total is tested after every addition, so the sum
            // stays far from overflow.
            unpacked += *size;
            if (unpacked > m_limits.unpackedSize)
                return UpdateFailure {Kind::tooLargeUnpacked, QString::number(unpacked)};
            const char type = header[156];
            const bool isExtension = type == 'x' || type == 'g' || type == 'L' || type == 'K';
            if (auto failure = isExtension ? readExtension(type, *size) : unpack(header, type, *size))
                return failure;
        }
        // Only now can links be followed, since a link may come before the entry it points to.
        return checkLinksResolveInside(m_destination);
    }

private:
    static UpdateFailure cancelled() { return {Kind::installFailed, QStringLiteral("cancelled")}; }

    static QString nulTerminatedText(const QByteArray& bytes)
    {
        return QString::fromUtf8(
            bytes.constData(), static_cast<qsizetype>(strnlen(bytes.constData(), bytes.size())));
    }

    // Long names and pax records that apply to the next entry.
    std::optional<UpdateFailure> readExtension(char type, qint64 size)
    {
        // An extension is held in memory whole, unlike file data, so its size is capped before the
        // buffer is made.
        if (size > maximumHeaderExtensionSize)
            return UpdateFailure {Kind::unsupportedEntry, QStringLiteral("oversized header extension")};
        // The buffer includes the padding, so that reading it leaves the stream at the next
        // header; the padding is cut off afterwards.
        QByteArray bytes(static_cast<qsizetype>(paddedSize(size)), '\0');
        if (!readExactly(m_tar, bytes.data(), bytes.size()))
            return damaged(QStringLiteral("the archive ends inside an entry"));
        bytes.truncate(static_cast<qsizetype>(size));
        // Long path and long link path may come in separate extensions, so each sets only its own
        // member. A 'g' header is read past and has no effect.
        if (type == 'x')
            readPaxRecords(bytes, &m_longPath, &m_longLinkPath);
        else if (type == 'L')
            m_longPath = nulTerminatedText(bytes);
        else if (type == 'K')
            m_longLinkPath = nulTerminatedText(bytes);
        return std::nullopt;
    }

    // Makes one entry on disk. The type byte picks the way: '5' is a folder, '2' a symbolic link,
    // and '0', NUL and '7' are written as plain files; the others are refused. Parent folders are
    // made first, as an archive need not list them.
    std::optional<UpdateFailure> unpack(const char* header, char type, qint64 size)
    {
        QString path = fieldText(header, 100);
        // The ustar format splits a path too long for the name field: prefix "app/share" and name
        // "icon.png" give "app/share/icon.png". A long path from an extension replaces both.
        if (std::memcmp(header + 257, "ustar", 5) == 0 && header[345] != '\0')
            path = fieldText(header + 345, 155) + u'/' + path;
        if (!m_longPath.isEmpty())
            path = m_longPath;
        const QString linkTarget = m_longLinkPath.isEmpty() ? fieldText(header + 157, 100) : m_longLinkPath;
        // Cleared before the first return below, so that a long name applies to one entry only.
        m_longPath.clear();
        m_longLinkPath.clear();

        const auto parts = relativeParts(path);
        if (!parts)
            return UpdateFailure {Kind::unsafeArchive, QStringLiteral("path %1 leaves the folder").arg(path)};
        if (parts->isEmpty()) {
            // An entry such as "./" names the destination itself, which exists; only its data has
            // to be passed over.
            if (type == '5')
                return copyData(size, nullptr);
            return UpdateFailure {Kind::unsupportedEntry, QStringLiteral("entry without a name")};
        }
        // Walks the parents for every entry, which is what keeps an entry from being written
        // through a link that an earlier entry made.
        if (auto failure = makeFolders(m_destination, parts->mid(0, parts->size() - 1)))
            return failure;
        const QString target = m_destination + u'/' + parts->join(u'/');

        if (type == '5') {
            if (auto failure = makeFolders(m_destination, *parts))
                return failure;
            return copyData(size, nullptr);
        }
        if (type == '2') {
            if (!linkStaysInside(*parts, linkTarget))
                return UpdateFailure {Kind::unsafeArchive, QStringLiteral("link %1 leads outside").arg(path)};
            if (isTaken(target))
                return UpdateFailure {Kind::duplicateEntry, path};
            if (!QFile::link(linkTarget, target))
                return UpdateFailure {Kind::installFailed, QStringLiteral("cannot make link %1").arg(path)};
            // Links and folders normally have size 0, but any data they declare must be skipped to
            // reach the next header.
            return copyData(size, nullptr);
        }
        if (type == '1')
            return UpdateFailure {Kind::hardLink, path};
        if (type == '3' || type == '4')
            return UpdateFailure {Kind::deviceFile, path};
        if (type != '0' && type != '\0' && type != '7')
            return UpdateFailure {
                Kind::unsupportedEntry, QStringLiteral("%1 of type %2").arg(path, QChar::fromLatin1(type))};
        return writeFile(header, path, target, size);
    }

    std::optional<UpdateFailure> writeFile(
        const char* header, const QString& path, const QString& target, qint64 size)
    {
        if (isTaken(target))
            return UpdateFailure {Kind::duplicateEntry, path};
        QFile file(target);
        // NewOnly never follows or replaces an existing entry, a link included.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return UpdateFailure {Kind::installFailed, file.errorString()};
        if (auto failure = copyData(size, &file))
            return failure;
        // Small files wait in the buffer: a full disk shows only when it is flushed.
        if (!file.flush())
            return UpdateFailure {Kind::installFailed, file.errorString()};
        // Only the execute bits of the stored mode count: 0700 becomes 0755 and 0600 becomes 0644.
        // Special bits such as set-user-ID are dropped, and an unreadable mode counts as 0644.
        const auto mode = octal(header + 100, 8).value_or(0644);
        QFile::Permissions permissions
            = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        if (mode & 0111)
            permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        file.setPermissions(permissions);
        file.close();
        // Covers errors from setting the permissions and from closing as well as from writing.
        if (file.error() != QFileDevice::NoError)
            return UpdateFailure {Kind::installFailed, file.errorString()};
        return std::nullopt;
    }

    // The entry's data and the padding after it, written to `file` (skipped without one) a chunk at a
    // time.
    std::optional<UpdateFailure> copyData(qint64 size, QFile* file)
    {
        qint64 dataLeft = size;
        // Two counters run side by side: left includes the padding, dataLeft does not. For 300000
        // bytes, padded to 300032, the steps are 262144 and 37888 bytes, of which 262144 and 37856
        // are written; the last 32 are padding. The stop request is looked at before each chunk,
        // so a large file does not delay cancelling.
        for (qint64 left = paddedSize(size); left > 0;) {
            if (m_stop.stop_requested())
                return cancelled();
            const qint64 step = std::min(left, UpdateArchive::chunkSize);
            if (!readExactly(m_tar, m_chunk.data(), step))
                return damaged(QStringLiteral("the archive ends inside an entry"));
            const qint64 data = std::min(step, dataLeft);
            if (file && data > 0 && file->write(m_chunk.data(), data) != data)
                return UpdateFailure {Kind::installFailed, file->errorString()};
            dataLeft -= data;
            left -= step;
        }
        return std::nullopt;
    }

    QIODevice& m_tar;
    // Held by reference, like the stop token and the stream, so all three must outlive the
    // extraction; extract() runs it within a single expression.
    const QString& m_destination;
    const std::stop_token& m_stop;
    UpdateArchiveLimits m_limits;
    std::vector<char> m_chunk;
    // Names from extension headers, waiting for the next ordinary entry; empty means that the
    // header's own fields apply.
    QString m_longPath;
    QString m_longLinkPath;
};

}  // namespace

// Looks at what is on disk, hidden entries included, so the answer is only final once unpacking is
// done. A lone file or a lone link to a folder does not count as a top folder.
QString UpdateArchive::treeRoot(const QString& destination)
{
    const QStringList entries
        = QDir(destination).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (entries.size() == 1) {
        const QFileInfo only(destination + u'/' + entries.first());
        if (only.isDir() && !only.isSymLink())
            return only.filePath();
    }
    return destination;
}

std::optional<UpdateFailure> UpdateArchive::extract(const QString& archivePath, const QString& destination,
    const std::stop_token& stop, UpdateArchiveLimits limits)
{
    GzipDevice archive(archivePath);
    // Unbuffered, because the extraction already reads in large steps into its own buffer.
    if (!archive.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return damaged(QStringLiteral("cannot open the archive"));
    return extract(archive, destination, stop, limits);
}

std::optional<UpdateFailure> UpdateArchive::extract(
    QIODevice& tar, const QString& destination, const std::stop_token& stop, UpdateArchiveLimits limits)
{
    return TarExtraction(tar, destination, stop, limits).run();
}

}  // namespace lumaro
