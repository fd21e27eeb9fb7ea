/*
 * Checks that a file is replaced as a whole or not at all. Contents go into a temporary file
 * beside the target through open and write, and commit renames it over the target;
 * writeFileAtomically does all this in one call. The tests bring about failures with process-wide
 * limits on file size and descriptors, held by objects that lift them at the end of their scope.
 * Most then list the folder, to show that no temporary file stayed behind.
 */
#include "Platform/AtomicFile.h"
#include "fakes/FileSizeLimit.h"
#include "fakes/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lumaro;
using lumaro::testing::fileContents;
using lumaro::testing::FileSizeLimit;
using lumaro::testing::putFile;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    QString path(const char* name = "file") const { return directory.filePath(QString::fromLatin1(name)); }

    // Uses lstat, so a link would be reported itself and not its target. The mask drops the file
    // type bits; a path that cannot be read gives 0.
    static mode_t permissions(const QString& path)
    {
        struct stat status { };
        return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
    }

    // Hidden entries are included so that a temporary file with a leading dot would be noticed
    // too.
    QStringList entries() const
    {
        return QDir(directory.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir directory;
};

// Sets the process's umask for the life of the object.
class Umask {
public:
    explicit Umask(mode_t mask)
        : m_previous(::umask(mask))
    {
    }
    ~Umask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

// Lets this process open no descriptor numbered from `limit` on, for the life of the object, whatever the
// user's rights; descriptors already open stay usable.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_NOFILE, &m_previous);
        rlimit lowered = m_previous;
        // Only the soft limit is lowered. Without special rights a process cannot raise a lowered
        // hard limit again, and the destructor could not restore the old value.
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &m_previous); }
    // The end of a copy would lift the limit while the original is still meant to hold it.
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    rlimit m_previous {};
};

// The lowest descriptor number free now: the next one opened.
int nextDescriptor()
{
    // dup takes the lowest free number, and closing it frees that number again. The answer holds
    // only until something else opens or closes a descriptor.
    const int descriptor = ::dup(STDIN_FILENO);
    ::close(descriptor);
    return descriptor;
}

}  // namespace

TEST_F(AtomicFileTest, ANewFileFollowsTheUmaskAndAReplacedOneKeepsItsPermissions)
{
    // New files get 0666 without the umask bits: 022 leaves 0644 and 077 leaves 0600. A replaced
    // file keeps 0755 even under umask 077, which would have cut a new one to 0600.
    const struct {
        const char* name;
        mode_t umask;
        std::optional<mode_t> existing;
        mode_t expected;
    } cases[] = {
        {"new, umask 022", 022, std::nullopt, 0644},
        {"new, umask 077", 077, std::nullopt, 0600},
        {"replacing 0600", 022, 0600, 0600},
        {"replacing 0755", 077, 0755, 0755},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the file of the previous case, whose permissions would otherwise be kept.
        QFile::remove(path());
        if (c.existing) {
            ASSERT_TRUE(putFile(path(), "old"));
            ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), *c.existing), 0);
        }
        const Umask mask(c.umask);
        EXPECT_EQ(writeFileAtomically(path(), "new"), std::nullopt);
        EXPECT_EQ(fileContents(path()), "new");
        EXPECT_EQ(permissions(path()), c.expected);
        EXPECT_EQ(entries(), QStringList {QStringLiteral("file")});
    }
}

TEST_F(AtomicFileTest, AWriteThatFailsHalfWayLeavesTheFileAsItWasAndNoTemporaryFile)
{
    ASSERT_TRUE(putFile(path(), "the old contents"));
    AtomicFile file(path());
    ASSERT_EQ(file.open(), std::nullopt);
    // The first 40 bytes fit below 64, but the second 40 would bring the file to 80, so that write
    // fails part of the way.
    const FileSizeLimit full(64);
    EXPECT_EQ(file.write(QByteArray(40, 'a')), std::nullopt);
    const auto failure = file.write(QByteArray(40, 'b'));
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->isEmpty());
    // The first failure sticks: later writes and the commit return the same message, so a caller
    // may check the commit alone.
    EXPECT_EQ(file.write("more"), failure);
    EXPECT_EQ(file.commit(), failure);
    EXPECT_EQ(fileContents(path()), "the old contents");
    // The AtomicFile still exists here, so the temporary file was removed before its destructor
    // ran.
    EXPECT_EQ(entries(), QStringList {QStringLiteral("file")});
}

TEST_F(AtomicFileTest, AnUncommittedFileLeavesNothingBehind)
{
    {
        AtomicFile file(path());
        ASSERT_EQ(file.open(), std::nullopt);
        EXPECT_EQ(file.write("never committed"), std::nullopt);
    }
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(AtomicFileTest, ALinkAtThePathIsReplacedAndItsTargetLeftAsItWas)
{
    const QString target = path("target");
    ASSERT_TRUE(putFile(target, "someone else's file"));
    ASSERT_TRUE(QFile::link(target, path()));
    EXPECT_EQ(writeFileAtomically(path(), "new"), std::nullopt);
    EXPECT_EQ(fileContents(target), "someone else's file");
    // The rename puts the new file in place of the link itself and does not write through it.
    EXPECT_FALSE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(fileContents(path()), "new");
}

TEST_F(AtomicFileTest, TheRenameCommitsTheWriteThoughTheFolderCannotBeFlushedAfterIt)
{
    ASSERT_TRUE(putFile(path(), "old"));
    AtomicFile file(path());
    // Every lower number is in use, so once the temporary file is closed the folder cannot be opened.
    const int temporary = nextDescriptor();
    ASSERT_EQ(file.open(), std::nullopt);
    ASSERT_EQ(file.write("new"), std::nullopt);
    {
        // If the temporary file has number 7, then 0 to 6 are in use and a limit of 7 forbids 7
        // and above, so nothing can be opened during the commit. The limit ends with this block
        // because the checks below must open files again.
        const DescriptorLimit limit(static_cast<rlim_t>(temporary));
        EXPECT_EQ(file.commit(), std::nullopt);
    }
    EXPECT_EQ(fileContents(path()), "new");
    EXPECT_EQ(entries(), QStringList {QStringLiteral("file")});
}

TEST_F(AtomicFileTest, LeftoversAreTheTemporaryFilesOfThatFileAlone)
{
    ASSERT_TRUE(putFile(path(), "the file"));
    for (const char* name : {"file.tmp-1x2y3z", "file.tmp-0"})
        ASSERT_TRUE(putFile(path(name), "an unfinished write"));
    // A leftover's name needs at least one character after "file.tmp-", all of them small letters
    // or digits. An empty ending, capitals, a further extension or another file's name keeps an
    // entry out of the clean-up.
    const QStringList kept {
        QStringLiteral("file"),
        QStringLiteral("file.tmp-"),
        QStringLiteral("file.tmp-1x2y3z.bak"),
        QStringLiteral("file.tmp-ABC"),
        QStringLiteral("file.unreadable-1"),
        QStringLiteral("other.tmp-1x2y3z"),
    };
    for (const QString& name : kept)
        ASSERT_TRUE(putFile(directory.filePath(name), "someone else's"));
    // The ending "link" would fit the pattern, but a link is not a regular file and stays. It
    // points at an existing file because QDir leaves broken links out of a listing like this one.
    ASSERT_TRUE(QFile::link(path(), path("file.tmp-link")));

    AtomicFile::removeLeftovers(path());
    QStringList expected = kept;
    expected.append(QStringLiteral("file.tmp-link"));
    QStringList left = entries();
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}
