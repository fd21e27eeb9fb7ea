/*
 * Runs UpdateInstallation::install on a temporary prefix that holds an installed tree, then checks
 * both the reported outcome and the bytes left on disk. The programs are shell scripts that echo a
 * version line, so one small file can be executed for its version and also compared byte for byte.
 * A test builds an archive and passes it through request(), which derives a feed that matches it;
 * failure cases then spoil a chosen part of the request, the archive or the installed tree.
 */
#include "Services/Updates/UpdateInstallation.h"
#include "fakes/FileSizeLimit.h"
#include "fakes/TarGzBuilder.h"
#include "fakes/TestSigningKey.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumaro;
using lumaro::testing::FileSizeLimit;
using lumaro::testing::TarGzBuilder;
using lumaro::testing::TestSigningKey;

namespace {

// The line ends up between single quotes in the script, so it must not contain a single quote
// itself.
QByteArray programPrinting(const QByteArray& line)
{
    return "#!/bin/sh\necho '" + line + "'\n";
}

// A file that cannot be opened reads as empty, so comparing the result with non-empty expected
// bytes also fails when the file is missing.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    // QFile does not create parent folders, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // The assertion returns from this helper only; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    // Adds the owner's execute bit to the permissions the file already has instead of replacing
    // them.
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// An installed tree "lumaro" in a temporary prefix, and a signed archive of version 2.0.0 (build 20).
struct Installation : ::testing::Test {
    QTemporaryDir root;
    // Signs in request() and supplies the public key there, so the two match unless a test swaps
    // the signature.
    TestSigningKey key;
    const QByteArray oldProgram = programPrinting("Lumaro 1.0.0 (10)");

    QString installation() const { return root.path() + QStringLiteral("/opt/lumaro"); }
    QString archivePath() const { return root.path() + QStringLiteral("/download/update.tar.gz"); }

    void SetUp() override
    {
        writeFile(installation() + QStringLiteral("/bin/lumaro"), oldProgram, true);
        writeFile(installation() + QStringLiteral("/.lumaro-installation"), "mark");
    }

    // Returns the builder and not the finished bytes, so a test can add another entry before
    // calling build(). The top folder is deliberately not called "lumaro" like the installed one.
    TarGzBuilder newTree(const QByteArray& printedLine = "Lumaro 2.0.0 (20)") const
    {
        return TarGzBuilder()
            .folder("Lumaro-2.0.0-Linux/")
            .file("Lumaro-2.0.0-Linux/.lumaro-installation", "mark")
            .file("Lumaro-2.0.0-Linux/bin/lumaro", programPrinting(printedLine), 0755);
    }

    // Writes the archive to disk and takes length, digest and signature from the same bytes, so
    // the request is consistent until a test changes it. Each call overwrites the previous
    // archive, because the path is fixed.
    UpdateInstallation::Request request(const QByteArray& archive)
    {
        writeFile(archivePath(), archive);
        UpdateFeed feed;
        feed.version = QStringLiteral("2.0.0");
        feed.build = 20;
        feed.archiveLength = archive.size();
        feed.archiveSha256 = QCryptographicHash::hash(archive, QCryptographicHash::Sha256);
        feed.archiveSignature = key.sign(archive);
        return {archivePath(), feed, key.publicKey(), installation(), root.path() + QStringLiteral("/kept"),
            QStringLiteral("lumaro")};
    }
};

}  // namespace

TEST_F(Installation, AVerifiedArchiveReplacesTheInstalledTree)
{
    const auto outcome = UpdateInstallation::install(request(newTree().build()));
    ASSERT_EQ(outcome.kind, UpdateInstallation::Outcome::Kind::installed)
        << (outcome.failure ? outcome.failure->detail.toStdString() : std::string());
    EXPECT_EQ(outcome.path, installation() + QStringLiteral("/bin/lumaro"));
    EXPECT_EQ(readFile(outcome.path), programPrinting("Lumaro 2.0.0 (20)"));
    // Nothing of the staging is left beside the installation.
    EXPECT_EQ(QDir(root.path() + QStringLiteral("/opt"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("lumaro")});
}

// The cases share one fixture, so each also relies on the earlier ones having left the installed
// tree alone.
TEST_F(Installation, AnythingWrongLeavesTheInstalledTreeAsItWas)
{
    struct Case {
        const char* name;
        // A function and not a ready request, since all cases write to the same archive path and
        // each must do so just before its own install.
        std::function<UpdateInstallation::Request(Installation&)> request;
        UpdateFailure::Kind expected;
    };
    const Case cases[] = {
        {"one byte more than announced",
            [](Installation& t) {
                auto r = t.request(t.newTree().build());
                // The digest and signature still fit the file; only the length disagrees, by one
                // byte.
                r.feed.archiveLength -= 1;
                return r;
            },
            UpdateFailure::Kind::damagedArchive},
        {"a flipped byte",
            [](Installation& t) {
                auto r = t.request(t.newTree().build());
                QByteArray bytes = readFile(r.archivePath);
                // Flips the lowest bit of one byte, which keeps the length right and leaves the
                // content checks to notice.
                bytes[20] = static_cast<char>(bytes[20] ^ 1);
                writeFile(r.archivePath, bytes);
                return r;
            },
            UpdateFailure::Kind::damagedArchive},
        {"digest of another archive",
            [](Installation& t) {
                auto r = t.request(t.newTree().build());
                r.feed.archiveSha256 = QCryptographicHash::hash("other", QCryptographicHash::Sha256);
                return r;
            },
            UpdateFailure::Kind::damagedArchive},
        {"signed by another key",
            [](Installation& t) {
                auto r = t.request(t.newTree().build());
                // Length and digest are correct here, and the signature is valid for a fresh key,
                // but the request carries the fixture's public key.
                r.feed.archiveSignature = TestSigningKey().sign(readFile(r.archivePath));
                return r;
            },
            UpdateFailure::Kind::damagedArchive},
        {"a path outside the tree",
            [](Installation& t) { return t.request(t.newTree().file("../escape", "x").build()); },
            UpdateFailure::Kind::unsafeArchive},
        {"a program that reports another version",
            [](Installation& t) { return t.request(t.newTree("Lumaro 1.9.0 (19)").build()); },
            UpdateFailure::Kind::programCheckFailed},
        {"a tree without a program",
            [](Installation& t) {
                // The mark is present but bin/lumaro is not, so the mark alone must not make a
                // tree acceptable.
                return t.request(
                    TarGzBuilder().file("Lumaro-2.0.0-Linux/.lumaro-installation", "mark").build());
            },
            UpdateFailure::Kind::notAnInstallation},
    };
    for (const Case& c : cases) {
        const auto outcome = UpdateInstallation::install(c.request(*this));
        EXPECT_EQ(outcome.kind, UpdateInstallation::Outcome::Kind::failed) << c.name;
        // Has to stop the test when empty, because the failure is dereferenced on the next line.
        ASSERT_TRUE(outcome.failure) << c.name;
        EXPECT_EQ(outcome.failure->kind, c.expected) << c.name;
        EXPECT_EQ(readFile(installation() + QStringLiteral("/bin/lumaro")), oldProgram) << c.name;
        // An entry named "../escape", unpacked in a folder directly inside opt, would land at this
        // path.
        EXPECT_FALSE(QFileInfo::exists(root.path() + QStringLiteral("/opt/escape"))) << c.name;
    }
}

TEST_F(Installation, AnInstallationThatIsNotOursToReplaceKeepsTheVerifiedArchive)
{
    // Installed by hand into a shared prefix: no mark, so it is never replaced as a whole.
    QFile::remove(installation() + QStringLiteral("/.lumaro-installation"));
    const QByteArray archive = newTree().build();
    const auto outcome = UpdateInstallation::install(request(archive));
    ASSERT_EQ(outcome.kind, UpdateInstallation::Outcome::Kind::archiveKept);
    // The kept name is put together from the feed: version 2.0.0 and build 20 give
    // Lumaro-2.0.0-20.tar.gz.
    EXPECT_EQ(outcome.path, root.path() + QStringLiteral("/kept/Lumaro-2.0.0-20.tar.gz"));
    EXPECT_EQ(readFile(outcome.path), archive);
    EXPECT_EQ(readFile(installation() + QStringLiteral("/bin/lumaro")), oldProgram);
}

TEST_F(Installation, AnArchiveThatCannotBeKeptWholeIsAFailureNotAKeptArchive)
{
    QFile::remove(installation() + QStringLiteral("/.lumaro-installation"));
    // Must come before the size limit, because request() itself writes the archive to disk.
    const auto kept = request(newTree().build());
    const FileSizeLimit full(64);
    const auto outcome = UpdateInstallation::install(kept);
    EXPECT_EQ(outcome.kind, UpdateInstallation::Outcome::Kind::failed);
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->kind, UpdateFailure::Kind::installFailed);
    // No partial copy may stay behind, as it could be taken for a complete archive.
    EXPECT_TRUE(QDir(root.path() + QStringLiteral("/kept")).isEmpty());
}
