/*
 * Builds small tar archives in memory, unpacks them into a temporary folder and checks both the
 * outcome and what reached the disk. Most tests go through the fixture's extract(), which writes
 * the gzip bytes to a file and unpacks that; the chunk test hands a plain tar stream to the other
 * overload. A result without a value means success, otherwise the failure's kind says why.
 * Refusals are also checked through the text the update window shows, so a change to that wording
 * can break these tests.
 */
#include "Services/Updates/UpdateArchive.h"
#include "Platform/Localizer.h"
#include "Views/Updates/UpdateWindow.h"
#include "fakes/FileSizeLimit.h"
#include "fakes/TarGzBuilder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumaro;
using lumaro::testing::FileSizeLimit;
using lumaro::testing::TarGzBuilder;

namespace {

struct ArchiveFolder : ::testing::Test {
    QTemporaryDir root;
    QString destination() const { return root.path() + QStringLiteral("/tree"); }
    QString outside() const { return root.path() + QStringLiteral("/outside"); }

    // Can be called repeatedly within a test: the destination is created again if it was removed,
    // and the archive file is truncated, so no bytes of a longer earlier archive remain. The tree
    // itself is not emptied here; loops do that themselves.
    std::optional<UpdateFailure> extract(const QByteArray& archive, UpdateArchiveLimits limits = {})
    {
        QDir().mkpath(destination());
        QFile file(root.path() + QStringLiteral("/update.tar.gz"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(archive);
        file.close();
        return UpdateArchive::extract(file.fileName(), destination(), {}, limits);
    }
};

// A tar stream in memory that remembers the most any single read asked of it.
class ReadRecordingStream : public QBuffer {
public:
    explicit ReadRecordingStream(const QByteArray& bytes)
    {
        // The data has to be set first, since QBuffer ignores setData() once it is open.
        // Unbuffered mode makes readData() see the caller's own request sizes instead of refills
        // of QIODevice's buffer.
        setData(bytes);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    qint64 largestRead() const { return m_largestRead; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Records the size asked for, not the size delivered, so an oversized request shows even
        // when little data is left.
        m_largestRead = std::max(m_largestRead, maxSize);
        return QBuffer::readData(data, maxSize);
    }

private:
    qint64 m_largestRead = 0;
};

}  // namespace

TEST_F(ArchiveFolder, UnpacksFilesFoldersAndInwardLinks)
{
    // The share folders have no entries of their own, so unpacking has to create missing parents.
    // The second link starts in share, so ../bin/lumaro still ends inside the top folder.
    const auto failure = extract(TarGzBuilder()
                                     .folder("Lumaro-2.0-Linux/")
                                     .folder("Lumaro-2.0-Linux/bin/")
                                     .file("Lumaro-2.0-Linux/bin/lumaro", "#!/bin/sh\n", 0755)
                                     .file("Lumaro-2.0-Linux/share/doc/README", "hello")
                                     .link("Lumaro-2.0-Linux/share/doc/readme", "README")
                                     .link("Lumaro-2.0-Linux/share/lumaro", "../bin/lumaro")
                                     .build());
    ASSERT_FALSE(failure) << failure->detail.toStdString();
    const QString tree = destination() + QStringLiteral("/Lumaro-2.0-Linux");
    EXPECT_TRUE(QFileInfo(tree + QStringLiteral("/bin/lumaro")).isExecutable());
    EXPECT_FALSE(QFileInfo(tree + QStringLiteral("/share/doc/README")).isExecutable());
    // Read through the link, which proves that it resolves to README and not merely that it
    // exists.
    QFile readme(tree + QStringLiteral("/share/doc/readme"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    EXPECT_EQ(readme.readAll(), "hello");
}

TEST_F(ArchiveFolder, RefusesEachUnsafeEntryAndSaysWhy)
{
    using Kind = UpdateFailure::Kind;
    struct Case {
        const char* name;
        TarGzBuilder archive;
        Kind expected;
        // What the update window tells the user.
        const char* reason;
        UpdateArchiveLimits limits {};
    };
    const char* const leavesFolder = "outside its own folder";
    // Some links look harmless until followed. a/s points to the destination itself, so a/s/.. is
    // its parent, although cancelling the names as text would give a. Lumaro-x/up stays inside the
    // destination but leaves the archive's top folder, and a link to that top folder itself is
    // refused too. Writing inside/x is refused even though the link's target is inside. For the
    // limits, three entries exceed 2, and 3 + 3 bytes exceed 5 although each file alone fits.
    const Case cases[] = {
        {"a path with ..", TarGzBuilder().file("tree/../../outside", "x"), Kind::unsafeArchive, leavesFolder},
        {"an absolute path", TarGzBuilder().file("/tmp/lumaro-escape", "x"), Kind::unsafeArchive,
            leavesFolder},
        {"a link to an absolute path", TarGzBuilder().link("etc", "/etc"), Kind::unsafeArchive, leavesFolder},
        {"a link leading up and out", TarGzBuilder().folder("a/").link("a/up", "../../outside"),
            Kind::unsafeArchive, leavesFolder},
        {"a file written through a link",
            TarGzBuilder().link("inside", "a").folder("a/").file("inside/x", "x"), Kind::unsafeArchive,
            leavesFolder},
        {"links that leave together", TarGzBuilder().folder("a/").link("a/s", "..").link("escape", "a/s/.."),
            Kind::unsafeArchive, leavesFolder},
        {"a link above the top folder", TarGzBuilder().folder("Lumaro-x/").link("Lumaro-x/up", ".."),
            Kind::unsafeArchive, leavesFolder},
        {"a link to the top folder itself",
            TarGzBuilder().folder("Lumaro-x/bin/").link("Lumaro-x/bin/top", ".."), Kind::unsafeArchive,
            leavesFolder},
        {"a hard link", TarGzBuilder().file("a", "x").entry("b", '1', {}, "a", 0644), Kind::hardLink,
            "a hard link"},
        {"a character device", TarGzBuilder().entry("tty", '3', {}, {}, 0644), Kind::deviceFile,
            "a device file"},
        {"a block device", TarGzBuilder().entry("disk", '4', {}, {}, 0644), Kind::deviceFile,
            "a device file"},
        {"a named pipe", TarGzBuilder().entry("pipe", '6', {}, {}, 0644), Kind::unsupportedEntry,
            "never ships"},
        {"the same file twice", TarGzBuilder().file("a", "x").file("a", "y"), Kind::duplicateEntry,
            "the same path twice"},
        {"a file that is a folder too", TarGzBuilder().file("a", "x").file("a/b", "y"), Kind::duplicateEntry,
            "the same path twice"},
        {"more entries than allowed", TarGzBuilder().file("a", "x").file("b", "y").file("c", "z"),
            Kind::tooManyEntries, "too many entries", {.entries = 2}},
        {"more bytes than allowed", TarGzBuilder().file("a", "xyz").file("b", "xyz"), Kind::tooLargeUnpacked,
            "too large", {.unpackedSize = 5}},
    };
    // The expected reasons are English, so the language is fixed here rather than taken from the
    // system.
    const Localizer english {QLocale(QLocale::English)};
    for (const Case& c : cases) {
        // Entries before the refused one may already be unpacked, and several cases reuse the name
        // a; leftovers could change the next case's result.
        QDir(destination()).removeRecursively();
        const auto failure = extract(c.archive.build(), c.limits);
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->kind, c.expected) << c.name;
        EXPECT_TRUE(UpdateWindow::describe(english, *failure).contains(QLatin1String(c.reason)))
            << c.name << ": " << UpdateWindow::describe(english, *failure).toStdString();
        // From the destination, tree/../../outside leads to exactly this path beside it, so a file
        // here would mean the entry had escaped.
        EXPECT_FALSE(QFileInfo::exists(outside())) << c.name;
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/lumaro-escape"))) << c.name;
    }
}

TEST_F(ArchiveFolder, RefusesDamagedArchives)
{
    const TarGzBuilder archive = TarGzBuilder().file("a", QByteArray(4000, 'a')).file("b", "b");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QByteArray flipped = archive.build();
    // XOR with 0xff inverts every bit, so the byte is sure to differ whatever the compressor
    // produced there.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0xff);
    const Case cases[] = {
        {"cut off half-way", archive.build().left(archive.build().size() / 2)},
        {"ends before its end marker", archive.buildTruncated()},
        {"a flipped byte", flipped},
        {"not gzip at all", "plain text"},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        QDir(destination()).removeRecursively();
        const auto failure = extract(c.bytes);
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->kind, UpdateFailure::Kind::damagedArchive) << c.name;
    }
}

TEST_F(ArchiveFolder, ReadsAndWritesALargeEntryAChunkAtATime)
{
    // The extra 100 bytes make the last chunk a partial one, so both full and short reads are
    // covered.
    QByteArray content(3 * UpdateArchive::chunkSize + 100, '\0');
    for (qsizetype index = 0; index < content.size(); ++index)
        content[index] = static_cast<char>(index % 251);
    ReadRecordingStream tar(TarGzBuilder().folder("Lumaro-x/").file("Lumaro-x/large", content).tar());
    // This overload is called without the fixture's extract(), so the destination must be made
    // here.
    QDir().mkpath(destination());

    const auto failure = UpdateArchive::extract(tar, destination());
    ASSERT_FALSE(failure) << failure->detail.toStdString();
    EXPECT_LE(tar.largestRead(), UpdateArchive::chunkSize);
    QFile large(destination() + QStringLiteral("/Lumaro-x/large"));
    ASSERT_TRUE(large.open(QIODevice::ReadOnly));
    // The content repeats every 251 bytes, so a lost or misplaced chunk shows unless the shift is
    // a multiple of that.
    EXPECT_EQ(large.readAll(), content);
}

TEST_F(ArchiveFolder, AFileThatCannotBeUnpackedWholeFailsTheUnpacking)
{
    const QByteArray archive
        = TarGzBuilder().file("Lumaro-2.0-Linux/share/doc/README", QByteArray(300, 'r')).build();
    std::optional<UpdateFailure> failure;
    {
        // The 300-byte file exceeds this limit of 200. extract() also writes the archive file
        // inside this scope, and the repeated bytes keep that file small. The scope ends before
        // the checks run.
        const FileSizeLimit full(200);
        failure = extract(archive);
    }
    ASSERT_TRUE(failure);
    // The archive is sound, so failing to write it must not be reported as a damaged archive.
    EXPECT_EQ(failure->kind, UpdateFailure::Kind::installFailed);
}
