/*
 * Exercises a settings store that keeps its values in memory and in one JSON file per domain,
 * using real files in a temporary folder. A change goes to memory first and is then written; when
 * the write fails, the value stays readable, the error is reported and a later write carries it. A
 * file that cannot be parsed is copied aside before it may be replaced. Tests often open a second
 * store on the same path, because only that proves what reached the disk.
 */
#include "Settings/UserDefaults.h"
#include "fakes/FileSizeLimit.h"
#include "fakes/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace lumaro;
using lumaro::testing::fileContents;
using lumaro::testing::FileSizeLimit;
using lumaro::testing::putFile;

namespace {

const QString domain = QStringLiteral("com.velderan.lumaro");

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder that is
// removed at its end.
class JsonFileUserDefaultsTest : public ::testing::Test {
protected:
    QString settingsPath() const { return directory.filePath(domain + QStringLiteral(".json")); }
    // Copies lie beside the settings file and differ only in the number at the end.
    QString copyPath(int number) const
    {
        return settingsPath() + QStringLiteral(".unreadable-%1").arg(number);
    }

    // The assertion returns from this helper only. A failed put marks the test as failed, but the
    // test's remaining lines still run.
    static void put(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(putFile(path, bytes)); }

    QTemporaryDir directory;
};

}  // namespace

TEST_F(JsonFileUserDefaultsTest, AnUnreadableFileIsKeptUnderTheNextNumberBeforeItIsReplaced)
{
    // Number 1 is taken in advance, so the new copy has to move on to 2 and leave the older one
    // untouched.
    put(copyPath(1), "an older copy");
    put(settingsPath(), "{\"appearance\": ");
    {
        JsonFileUserDefaults defaults(directory.path(), domain);
        // The copy exists as soon as the store is constructed, before any value is set.
        EXPECT_EQ(fileContents(copyPath(2)), "{\"appearance\": ");
        EXPECT_EQ(defaults.unreadableFileCopy(), copyPath(2));
        defaults.setString(QStringLiteral("appearance"), QStringLiteral("dark"));
        EXPECT_EQ(defaults.writeError(), std::nullopt);
    }
    EXPECT_EQ(fileContents(copyPath(1)), "an older copy");
    EXPECT_EQ(JsonFileUserDefaults(directory.path(), domain).string(QStringLiteral("appearance")),
        QStringLiteral("dark"));

    // The same unreadable bytes on a later start are already kept; other bytes get a number of their own.
    put(settingsPath(), "{\"appearance\": ");
    JsonFileUserDefaults(directory.path(), domain).setBool(QStringLiteral("hideDockIcon"), true);
    EXPECT_FALSE(QFile::exists(copyPath(3)));
    // These bytes match neither kept copy, so they go to number 3, and number 2 keeps its own
    // content.
    put(settingsPath(), "garbage");
    JsonFileUserDefaults(directory.path(), domain).setBool(QStringLiteral("hideDockIcon"), true);
    EXPECT_EQ(fileContents(copyPath(3)), "garbage");
    EXPECT_EQ(fileContents(copyPath(2)), "{\"appearance\": ");
}

TEST_F(JsonFileUserDefaultsTest, AnUnreadableFileThatCannotBeCopiedIsNeverOverwritten)
{
    // The padding brings the file to 4,111 bytes, well over the 1,024 allowed below, so copying it
    // cannot succeed.
    const QByteArray unreadable = "{\"appearance\": " + QByteArray(4096, ' ');
    put(settingsPath(), unreadable);
    // The limit covers the constructor only and ends when the lambda returns. The set that follows
    // runs without it, so its refusal comes from the missing copy and not from a write that ran
    // out of room.
    JsonFileUserDefaults defaults = [&] {
        const FileSizeLimit limit(1024);
        return JsonFileUserDefaults(directory.path(), domain);
    }();
    EXPECT_FALSE(QFile::exists(copyPath(1)));

    defaults.setString(QStringLiteral("appearance"), QStringLiteral("dark"));
    // The new value is usable in this session even though the file on disk may not be replaced.
    EXPECT_EQ(defaults.string(QStringLiteral("appearance")), QStringLiteral("dark"));
    ASSERT_TRUE(defaults.writeError());
    EXPECT_EQ(defaults.writeError()->kind, SettingsWriteError::Kind::unreadableFileKept);
    EXPECT_EQ(defaults.writeError()->filePath, settingsPath());
    EXPECT_EQ(fileContents(settingsPath()), unreadable);
}

TEST_F(JsonFileUserDefaultsTest, SomethingOtherThanAFileAtTheSettingsPathIsNeitherWaitedOnNorReplaced)
{
    const QString fifo = settingsPath();
    // Opening a named pipe for reading normally blocks until someone opens it for writing. No
    // writer exists here, so a store that simply opened the path would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    JsonFileUserDefaults fifoDefaults(directory.path(), domain);
    fifoDefaults.setBool(QStringLiteral("hideDockIcon"), false);
    ASSERT_TRUE(fifoDefaults.writeError());
    EXPECT_EQ(fifoDefaults.writeError()->kind, SettingsWriteError::Kind::unreadableFileKept);
    // The pipe has to go before a folder can take the same name.
    ASSERT_TRUE(QFile::remove(fifo));

    // A folder is the second kind of thing that cannot be read as a file; it must give the same
    // error and still be there afterwards.
    ASSERT_TRUE(QDir(directory.path()).mkdir(domain + QStringLiteral(".json")));
    JsonFileUserDefaults folderDefaults(directory.path(), domain);
    folderDefaults.setBool(QStringLiteral("hideDockIcon"), false);
    ASSERT_TRUE(folderDefaults.writeError());
    EXPECT_EQ(folderDefaults.writeError()->kind, SettingsWriteError::Kind::unreadableFileKept);
    EXPECT_TRUE(QFileInfo(settingsPath()).isDir());
}

TEST_F(JsonFileUserDefaultsTest, AFailedWriteIsReportedAndTheChangeIsWrittenWithTheNextOne)
{
    // A file where the configuration folder should be makes every write fail, whatever the user's rights.
    const QString blocker = directory.filePath(QStringLiteral("config"));
    put(blocker, "not a folder");
    JsonFileUserDefaults defaults(blocker, domain);

    defaults.setString(QStringLiteral("appearance"), QStringLiteral("dark"));
    ASSERT_TRUE(defaults.writeError());
    EXPECT_EQ(defaults.writeError()->kind, SettingsWriteError::Kind::writeFailed);
    EXPECT_FALSE(defaults.writeError()->detail.isEmpty());
    EXPECT_EQ(defaults.string(QStringLiteral("appearance")), QStringLiteral("dark"));

    // With the blocker gone, the next write also has to create the folder. It writes the whole set
    // of values, so the earlier appearance change reaches the disk together with hideDockIcon.
    ASSERT_TRUE(QFile::remove(blocker));
    defaults.setBool(QStringLiteral("hideDockIcon"), false);
    EXPECT_EQ(defaults.writeError(), std::nullopt);
    // A fresh store has no memory of the failed attempt, so both values must come from the file.
    const JsonFileUserDefaults reread(blocker, domain);
    EXPECT_EQ(reread.string(QStringLiteral("appearance")), QStringLiteral("dark"));
    EXPECT_EQ(reread.boolean(QStringLiteral("hideDockIcon")), false);
}

TEST_F(JsonFileUserDefaultsTest, AChangeThatLeavesEveryValueAsItWasWritesNothing)
{
    JsonFileUserDefaults defaults(directory.path(), domain);
    defaults.setString(QStringLiteral("appearance"), QStringLiteral("dark"));
    // Written by hand with the same values: a write would lay it out anew.
    const QByteArray byHand = "{\"appearance\":\"dark\"}";
    // The file is replaced behind the open store, whose memory still says dark. Its layout has no
    // space after the colon, unlike the store's own output, so any rewrite would show in the
    // bytes.
    put(settingsPath(), byHand);

    defaults.setString(QStringLiteral("appearance"), QStringLiteral("dark"));
    // Replacing the whole domain with an equal map counts as no change, just like setting one
    // equal value.
    defaults.setPersistentDomain({{QStringLiteral("appearance"), QStringLiteral("dark")}}, domain);
    EXPECT_EQ(fileContents(settingsPath()), byHand);

    // A real change must still be written; without this check a store that never wrote again would
    // pass.
    defaults.setString(QStringLiteral("appearance"), QStringLiteral("light"));
    EXPECT_NE(fileContents(settingsPath()), byHand);
}

TEST_F(JsonFileUserDefaultsTest, AFullDiskLeavesTheSettingsFileAsItWasUntilTheWriteIsTriedAgain)
{
    JsonFileUserDefaults defaults(directory.path(), domain);
    defaults.setString(QStringLiteral("appearance"), QStringLiteral("dark"));
    const QByteArray saved = fileContents(settingsPath());
    {
        // Eight bytes are fewer than the document needs, so the write must fail partway. The block
        // ends the limit before the retry below.
        const FileSizeLimit full(8);
        defaults.setString(QStringLiteral("language"), QStringLiteral("japanese"));
    }
    EXPECT_EQ(fileContents(settingsPath()), saved);
    ASSERT_TRUE(defaults.writeError());
    EXPECT_EQ(defaults.writeError()->kind, SettingsWriteError::Kind::writeFailed);
    EXPECT_FALSE(defaults.writeError()->detail.isEmpty());
    EXPECT_EQ(defaults.string(QStringLiteral("language")), QStringLiteral("japanese"));
    // Only the settings file may remain. Hidden entries are listed too, so a leftover partial file
    // with a leading dot would be noticed.
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList {domain + QStringLiteral(".json")});

    // Writes the pending language value without another change being made.
    defaults.retryWrite();
    EXPECT_EQ(defaults.writeError(), std::nullopt);
    EXPECT_EQ(JsonFileUserDefaults(directory.path(), domain).string(QStringLiteral("language")),
        QStringLiteral("japanese"));
}

TEST_F(JsonFileUserDefaultsTest, ValuesNoSettingWroteAreWrittenBackByteForByte)
{
    // These values would lose their spelling if they were parsed and printed again: 2.50 would
    // become 2.5, the long fraction would shrink to 0.1, and the 30-digit number would be rounded
    // as a double. Spaces, line breaks and escapes have to survive as well.
    const struct {
        const char* name;
        QByteArray json;
    } cases[] = {
        {"an object a later version wrote", R"({"zoom": 2, "steps": [1, 2.50]})"},
        {"a list of objects", R"([{"a": 1}, {"b": null}])"},
        {"a whole number beyond 64 bits", "123456789012345678901234567890"},
        {"a negative one", "-98765432109876543210"},
        {"a fraction with more digits than a double holds", "0.1000000000000000055511151231257827"},
        {"a whole number spelled as a fraction", "1.0"},
        {"escaped text", R"("caf\u00e9 \/ \t")"},
        {"null", "null"},
        {"an object over several lines", "{\n        \"a\": 1\n    }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray entry = "\"later\": " + c.json;
        put(settingsPath(), "{\"appearance\": \"dark\", " + entry + "}");
        // Changing another key forces the file to be rewritten; an unchanged value would skip the
        // write and prove nothing.
        JsonFileUserDefaults(directory.path(), domain)
            .setString(QStringLiteral("appearance"), QStringLiteral("light"));
        const QByteArray written = fileContents(settingsPath());
        EXPECT_TRUE(written.contains(entry)) << written.constData();
        EXPECT_TRUE(written.contains("\"appearance\": \"light\"")) << written.constData();
    }
}

TEST_F(JsonFileUserDefaultsTest, ALinkAtTheSettingsPathIsReplacedByAFileAndWhatItLedToIsLeftAsItWas)
{
    const struct {
        const char* name;
        // None: the link leads nowhere.
        std::optional<QByteArray> target;
    } cases[] = {
        {"a copy of a system file", "root:x:0:0:root:/root:/bin/bash\n"},
        {"a settings file", "{\"language\": \"korean\"}"},
        {"a file that does not exist", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The target lives in a folder of its own, away from the store's folder, and is new for
        // each row.
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("target"));
        if (c.target)
            put(target, *c.target);
        // Clears what the previous row left at the path, since a link cannot be created over an
        // existing file. On the first row there is nothing to remove, so the result is not
        // checked.
        QFile::remove(settingsPath());
        ASSERT_TRUE(QFile::link(target, settingsPath()));

        JsonFileUserDefaults defaults(directory.path(), domain);
        defaults.setString(QStringLiteral("appearance"), QStringLiteral("dark"));
        EXPECT_EQ(defaults.writeError(), std::nullopt);
        // For the row without a target this shows that the store did not create the missing file
        // by writing through the link.
        EXPECT_EQ(QFile::exists(target), c.target.has_value());
        EXPECT_EQ(fileContents(target), c.target.value_or(QByteArray()));
        // The path itself must now be a regular file, which is why the target could keep its
        // bytes.
        EXPECT_FALSE(QFileInfo(settingsPath()).isSymLink());
        EXPECT_EQ(JsonFileUserDefaults(directory.path(), domain).string(QStringLiteral("appearance")),
            QStringLiteral("dark"));
    }
}

TEST_F(JsonFileUserDefaultsTest, AnOddValueNoSettingOwnsIsKeptAsItsTextAndCostsNoOtherValue)
{
    // Each entry is hard to hold as an ordinary value: 1e400 overflows a double, two rows contain
    // bytes that are not valid UTF-8, and the last nests 2,000 arrays. The document around them is
    // still an object, so it must not count as unreadable.
    const struct {
        const char* name;
        QByteArray entry;
    } cases[] = {
        {"a number beyond a double's range", "\"zzHuge\": 1e400"},
        {"text that is not UTF-8", "\"zzText\": \"caf\xe9\""},
        {"a key that is not UTF-8", "\"zz\xff\": 1"},
        {"values nested 2,000 deep", "\"zzDeep\": " + QByteArray(2000, '[') + QByteArray(2000, ']')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built from raw bytes, because a detour through QString would replace the invalid UTF-8.
        put(settingsPath(), "{\"language\": \"japanese\", " + c.entry + "}");
        JsonFileUserDefaults defaults(directory.path(), domain);
        EXPECT_EQ(defaults.string(QStringLiteral("language")), QStringLiteral("japanese"));
        // No copy was set aside, so the store accepted the file despite the odd entry.
        EXPECT_EQ(defaults.unreadableFileCopy(), std::nullopt);

        defaults.setString(QStringLiteral("appearance"), QStringLiteral("dark"));
        const QByteArray written = fileContents(settingsPath());
        // The failure message is cut to 200 bytes because the nested row alone is over 4,000 long.
        EXPECT_TRUE(written.contains(c.entry)) << written.left(200).constData();
        EXPECT_TRUE(written.contains("\"language\": \"japanese\"")) << written.left(200).constData();
        EXPECT_EQ(JsonFileUserDefaults(directory.path(), domain).string(QStringLiteral("appearance")),
            QStringLiteral("dark"));
    }
}
