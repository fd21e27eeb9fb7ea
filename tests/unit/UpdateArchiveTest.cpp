#include "Services/Updates/UpdateArchive.h"
#include "fakes/FileSizeLimit.h"
#include "fakes/TarGzBuilder.h"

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

    std::optional<UpdateFailure> extract(const QByteArray& archive)
    {
        QDir().mkpath(destination());
        QFile file(root.path() + QStringLiteral("/update.tar.gz"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(archive);
        file.close();
        return UpdateArchive::extract(file.fileName(), destination());
    }
};

}  // namespace

TEST_F(ArchiveFolder, UnpacksFilesFoldersAndInwardLinks)
{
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
    QFile readme(tree + QStringLiteral("/share/doc/readme"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    EXPECT_EQ(readme.readAll(), "hello");
}

TEST_F(ArchiveFolder, RefusesEntriesThatReachOutside)
{
    struct Case {
        const char* name;
        TarGzBuilder archive;
        UpdateFailure::Kind expected;
    };
    const Case cases[] = {
        {"a path with ..", TarGzBuilder().file("tree/../../outside", "x"),
            UpdateFailure::Kind::unsafeArchive},
        {"an absolute path", TarGzBuilder().file("/tmp/lumaro-escape", "x"),
            UpdateFailure::Kind::unsafeArchive},
        {"a link to an absolute path", TarGzBuilder().link("etc", "/etc"),
            UpdateFailure::Kind::unsafeArchive},
        {"a link leading up and out", TarGzBuilder().folder("a/").link("a/up", "../../outside"),
            UpdateFailure::Kind::unsafeArchive},
        {"a file written through a link",
            TarGzBuilder().link("inside", "a").folder("a/").file("inside/x", "x"),
            UpdateFailure::Kind::unsafeArchive},
        {"links that leave together", TarGzBuilder().folder("a/").link("a/s", "..").link("escape", "a/s/.."),
            UpdateFailure::Kind::unsafeArchive},
        {"a hard link", TarGzBuilder().file("a", "x").entry("b", '1', {}, "a", 0644),
            UpdateFailure::Kind::unsafeArchive},
        {"a device", TarGzBuilder().entry("dev", '3', {}, {}, 0644), UpdateFailure::Kind::unsafeArchive},
        {"the same file twice", TarGzBuilder().file("a", "x").file("a", "y"),
            UpdateFailure::Kind::unsafeArchive},
    };
    for (const Case& c : cases) {
        QDir(destination()).removeRecursively();
        const auto failure = extract(c.archive.build());
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->kind, c.expected) << c.name;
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

TEST_F(ArchiveFolder, AFileThatCannotBeUnpackedWholeFailsTheUnpacking)
{
    const QByteArray archive
        = TarGzBuilder().file("Lumaro-2.0-Linux/share/doc/README", QByteArray(300, 'r')).build();
    std::optional<UpdateFailure> failure;
    {
        const FileSizeLimit full(200);
        failure = extract(archive);
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, UpdateFailure::Kind::installFailed);
}
