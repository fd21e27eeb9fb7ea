/*
 * Checks the update feed from both ends: the code that compares versions, verifies signatures and
 * parses the feed, and the shell script that publishes it. The first tests start from one valid
 * feed and alter a single thing, so a refusal can be traced to that change. The later ones run the
 * real script in a temporary folder and hand its output to the same parser, which keeps the two
 * sides' rules in step. There a first successful run often publishes a feed, and a failing second
 * run must leave that pair untouched. The script tests start tar and openssl as external programs.
 */
#include "Services/Updates/UpdateFeed.h"
#include "Services/Updates/AppVersion.h"
#include "Services/Updates/Ed25519Verifier.h"
#include "Services/Updates/UpdateConfiguration.h"
#include "fakes/TestSigningKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumaro;
using lumaro::testing::TestSigningKey;

namespace {

const QUrl httpsFeed(QStringLiteral("https://updates.example.com/lumaro/feed.json"));
const QUrl fileFeed(QStringLiteral("file:///srv/updates/feed.json"));

// Each call returns a fresh object, so a test can change its copy freely. The archive values have
// just the lengths the parser demands: 64 hex digits for the digest and the base64 form of 64
// bytes for the signature.
QJsonObject goodFeed()
{
    return QJsonObject {
        {"version", "1.2.0"},
        {"build", 12},
        {"releaseNotes", "Faster jumps.\nFewer surprises."},
        {"minimumBuild", 1},
        {"archive",
            QJsonObject {{"url", "https://updates.example.com/lumaro/Lumaro-1.2.0-Linux.tar.gz"},
                {"length", 4096}, {"sha256", QString(64, u'a')},
                {"signature", QString::fromLatin1(QByteArray(64, 'x').toBase64())}}},
    };
}

// A signature covers exact bytes, so tests that sign keep this result and pass the same bytes on
// rather than serialising twice.
QByteArray bytesOf(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A feed that was accepted gives -1, which is none of the kinds the tests expect, so an unexpected
// success fails the comparison instead of throwing.
UpdateFailure::Kind failureOf(const std::variant<UpdateFeed, UpdateFailure>& result)
{
    const auto* failure = std::get_if<UpdateFailure>(&result);
    return failure ? failure->kind : static_cast<UpdateFailure::Kind>(-1);
}

}  // namespace

TEST(AppVersionTest, ComparesDottedVersionsNumerically)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Missing parts count as zero, so 1.2 equals 1.2.0. Parts compare as numbers, so 1.10 is above
    // 1.9 although it sorts lower as text.
    const Case cases[] = {
        {"1.2.0", "1.2", 0},
        {"1.10", "1.9", 1},
        {"2", "10", -1},
        {"0.1.0", "0.1.1", -1},
        {"1.0.0.1", "1.0.0", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppVersion::compare(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected)
            << c.a << " vs " << c.b;
}

TEST(AppVersionTest, OffersOnlyStrictlyNewerBuilds)
{
    struct Case {
        const char* version;
        qint64 build;
        bool expected;
    };
    // The running program is 1.2.0, build 12.
    const Case cases[] = {
        {"1.2.1", 13, true},
        {"1.2.0", 13, true},  // a rebuild of the same version
        {"1.2.0", 12, false},  // the same build
        {"1.3.0", 12, false},  // a higher version under the same build number
        {"1.1.0", 13, false},  // a higher build claiming an older version
        {"1.0.0", 5, false},  // a downgrade
        {"1.2.x", 14, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppVersion::isNewer(QString::fromLatin1(c.version), c.build, QStringLiteral("1.2.0"), 12),
            c.expected)
            << c.version << " build " << c.build;
}

TEST(Ed25519VerifierTest, AcceptsOnlyTheExactMessageUnderTheRightKey)
{
    const TestSigningKey key;
    const TestSigningKey otherKey;
    const QByteArray message("the feed");
    const QByteArray signature = key.sign(message);
    EXPECT_TRUE(Ed25519Verifier::verify(key.publicKey(), message, signature));

    QByteArray flippedMessage = message;
    // A single changed bit, in the message here and in the signature below, has to be enough to
    // fail verification.
    flippedMessage[3] = static_cast<char>(flippedMessage[3] ^ 0x01);
    EXPECT_FALSE(Ed25519Verifier::verify(key.publicKey(), flippedMessage, signature));
    QByteArray flippedSignature = signature;
    flippedSignature[10] = static_cast<char>(flippedSignature[10] ^ 0x80);
    EXPECT_FALSE(Ed25519Verifier::verify(key.publicKey(), message, flippedSignature));
    EXPECT_FALSE(Ed25519Verifier::verify(otherKey.publicKey(), message, signature));
    // One byte short of the 64 an Ed25519 signature has; a wrong length must give false like any
    // other mismatch.
    EXPECT_FALSE(Ed25519Verifier::verify(key.publicKey(), message, signature.left(63)));
    EXPECT_FALSE(Ed25519Verifier::verify(QByteArray(32, '\0'), message, signature));
}

TEST(UpdateFeedTest, ReadsASignedFeed)
{
    const TestSigningKey key;
    const QByteArray feed = bytesOf(goodFeed());
    // The line break after the base64 text is deliberate input: a signature file that ends in a
    // newline has to be accepted.
    const auto result
        = UpdateFeed::verifyAndParse(feed, key.sign(feed).toBase64() + "\n", key.publicKey(), httpsFeed);
    ASSERT_TRUE(std::holds_alternative<UpdateFeed>(result));
    const UpdateFeed& parsed = std::get<UpdateFeed>(result);
    EXPECT_EQ(parsed.version, QStringLiteral("1.2.0"));
    EXPECT_EQ(parsed.build, 12);
    EXPECT_EQ(parsed.releaseNotes, QStringLiteral("Faster jumps.\nFewer surprises."));
    EXPECT_EQ(parsed.archiveLength, 4096);
    // The digest arrives as hex text and is stored as bytes: 64 letters a become 32 bytes of 0xaa.
    EXPECT_EQ(parsed.archiveSha256, QByteArray(32, static_cast<char>(0xaa)));
    EXPECT_EQ(parsed.archiveSignature, QByteArray(64, 'x'));
    EXPECT_EQ(parsed.minimumBuild, 1);
}

TEST(UpdateFeedTest, RefusesAFeedWhoseSignatureDoesNotHold)
{
    const TestSigningKey key;
    const TestSigningKey otherKey;
    const QByteArray feed = bytesOf(goodFeed());
    QByteArray tampered = feed;
    // The result is still a well-formed feed, so nothing but the signature check can refuse it.
    tampered.replace("1.2.0", "1.2.1");
    struct Case {
        const char* name;
        QByteArray feed;
        QByteArray signature;
        UpdateFailure::Kind expected;
    };
    // The oversized feed also has no signature, yet the expected kind is tooLarge: the size check
    // must come before the signature check.
    const Case cases[] = {
        {"missing signature", feed, {}, UpdateFailure::Kind::badSignature},
        {"not base64", feed, "%%%", UpdateFailure::Kind::badSignature},
        {"another key", feed, otherKey.sign(feed).toBase64(), UpdateFailure::Kind::badSignature},
        {"changed after signing", tampered, key.sign(feed).toBase64(), UpdateFailure::Kind::badSignature},
        {"huge feed", QByteArray(UpdateFeed::maximumFeedSize + 1, ' '), {}, UpdateFailure::Kind::tooLarge},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureOf(UpdateFeed::verifyAndParse(c.feed, c.signature, key.publicKey(), httpsFeed)),
            c.expected)
            << c.name;
}

TEST(UpdateFeedTest, RefusesMalformedFields)
{
    struct Case {
        const char* name;
        std::function<void(QJsonObject&)> change;
        QUrl feedUrl = httpsFeed;
    };
    // Returns a change for one field of the nested archive object. QJsonObject hands out values as
    // copies, so the altered archive has to be inserted back or the feed would stay as it was.
    const auto setArchive = [](const char* key, QJsonValue value) {
        return [key, value](QJsonObject& feed) {
            QJsonObject archive = feed.value("archive").toObject();
            archive.insert(QLatin1String(key), value);
            feed.insert("archive", archive);
        };
    };
    // The numeric cases cover wrong type as well as wrong range: 1.5 and the text "12" are refused
    // as builds, not rounded or converted. The short archive signature is valid base64 of 63
    // bytes, so it is the decoded length that fails. A file archive is refused here because the
    // feed came over https.
    const Case cases[] = {
        {"version missing", [](QJsonObject& f) { f.remove("version"); }},
        {"version not dotted numbers", [](QJsonObject& f) { f.insert("version", "1.2-beta"); }},
        {"build zero", [](QJsonObject& f) { f.insert("build", 0); }},
        {"build fractional", [](QJsonObject& f) { f.insert("build", 1.5); }},
        {"build as text", [](QJsonObject& f) { f.insert("build", "12"); }},
        {"notes not text", [](QJsonObject& f) { f.insert("releaseNotes", 5); }},
        {"notes too long", [](QJsonObject& f) { f.insert("releaseNotes", QString(20001, u'a')); }},
        {"notes with control characters", [](QJsonObject& f) { f.insert("releaseNotes", "a\u001b[31mb"); }},
        {"minimum build negative", [](QJsonObject& f) { f.insert("minimumBuild", -1); }},
        {"archive missing", [](QJsonObject& f) { f.remove("archive"); }},
        {"archive over plain http", setArchive("url", "http://updates.example.com/a.tar.gz")},
        {"archive as a local file from an https feed", setArchive("url", "file:///tmp/a.tar.gz")},
        {"archive address relative", setArchive("url", "a.tar.gz")},
        {"length zero", setArchive("length", 0)},
        {"length beyond the cap", setArchive("length", double(UpdateFeed::maximumArchiveSize + 1))},
        {"digest too short", setArchive("sha256", QString(63, u'a'))},
        {"digest not hex", setArchive("sha256", QString(64, u'g'))},
        {"archive signature too short",
            setArchive("signature", QString::fromLatin1(QByteArray(63, 'x').toBase64()))},
    };
    for (const Case& c : cases) {
        QJsonObject feed = goodFeed();
        c.change(feed);
        // parse() is called directly, so the altered feeds need no signature and reach the field
        // checks.
        EXPECT_EQ(failureOf(UpdateFeed::parse(bytesOf(feed), c.feedUrl)), UpdateFailure::Kind::malformedFeed)
            << c.name;
    }
    // Valid JSON whose top level is an array, then JSON that breaks off; both are malformed feeds
    // rather than failures of another kind.
    EXPECT_EQ(failureOf(UpdateFeed::parse("[1, 2]", httpsFeed)), UpdateFailure::Kind::malformedFeed);
    EXPECT_EQ(failureOf(UpdateFeed::parse("{\"version\": ", httpsFeed)), UpdateFailure::Kind::malformedFeed);
}

TEST(UpdateFeedTest, ALocalFeedMayPointAtALocalArchive)
{
    QJsonObject feed = goodFeed();
    QJsonObject archive = feed.value("archive").toObject();
    archive.insert("url", "file:///srv/updates/Lumaro-1.2.0-Linux.tar.gz");
    feed.insert("archive", archive);
    // The same kind of archive address is refused for an https feed; what permits it is that the
    // feed itself is local.
    EXPECT_TRUE(std::holds_alternative<UpdateFeed>(UpdateFeed::parse(bytesOf(feed), fileFeed)));
    // The signature's address is the feed's own with .sig appended, which is also the name the
    // signing script writes.
    EXPECT_EQ(UpdateFeed::signatureUrl(fileFeed), QUrl(QStringLiteral("file:///srv/updates/feed.json.sig")));
}

TEST(UpdateConfigurationTest, AcceptsOnlyHttpsOrFileFeedsAndWholeKeys)
{
    EXPECT_TRUE(UpdateConfiguration::isAcceptedFeedUrl(httpsFeed));
    EXPECT_TRUE(UpdateConfiguration::isAcceptedFeedUrl(fileFeed));
    EXPECT_FALSE(
        UpdateConfiguration::isAcceptedFeedUrl(QUrl(QStringLiteral("http://example.com/feed.json"))));
    // An empty address and a relative one have no scheme, so neither counts as https or file.
    EXPECT_FALSE(UpdateConfiguration::isAcceptedFeedUrl(QUrl()));
    EXPECT_FALSE(UpdateConfiguration::isAcceptedFeedUrl(QUrl(QStringLiteral("feed.json"))));
    EXPECT_EQ(UpdateConfiguration::decodePublicKey(QString::fromLatin1(QByteArray(32, 'k').toBase64())),
        QByteArray(32, 'k'));
    // A key that can't be used comes back as an empty array, both for a wrong decoded length such
    // as 31 and for text that isn't base64.
    EXPECT_TRUE(
        UpdateConfiguration::decodePublicKey(QString::fromLatin1(QByteArray(31, 'k').toBase64())).isEmpty());
    EXPECT_TRUE(UpdateConfiguration::decodePublicKey(QStringLiteral("not*base64")).isEmpty());
    // The folder passed in is the one holding the program; the installation is its parent.
    EXPECT_EQ(UpdateConfiguration::fromBuild(QStringLiteral("/opt/lumaro/bin")).installationDirectory,
        QStringLiteral("/opt/lumaro"));
}

namespace update_feed_test {

// The signing script's folder with a key, release notes and an archive whose program answers --version as
// the release 1.4.2 (42) does.
class SigningScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        write("key.pem", key.privateKeyPem());
        write("notes.txt", "Fixed \"quotes\" and back\\slashes.\nSecond line.");
        write("Lumaro/.lumaro-installation", "mark");
        write("Lumaro/bin/lumaro", "#!/bin/sh\necho 'Lumaro 1.4.2 (42)'\n");
        ASSERT_TRUE(QFile::setPermissions(
            directory.filePath("Lumaro/bin/lumaro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QProcess tar;
        // Packing from inside the folder makes the archive's paths start with Lumaro/ instead of
        // the temporary folder's full path.
        tar.setWorkingDirectory(directory.path());
        tar.start(QStringLiteral("tar"), {"-czf", "archive.tar.gz", "Lumaro"});
        ASSERT_TRUE(tar.waitForFinished(30000));
        ASSERT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().toStdString();
    }

    // Replaces an existing file and creates missing parent folders, so tests can overwrite
    // notes.txt or add bin/openssl. An assertion that fails here leaves only this helper; the
    // calling test carries on.
    void write(const char* name, const QByteArray& bytes)
    {
        const QString path = directory.filePath(QLatin1String(name));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that can't be opened reads as empty, so a missing feed shows up as a mismatch or a
    // failed parse.
    QByteArray readFile(const char* name) const
    {
        QFile file(directory.filePath(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QStringList arguments(
        const QString& version = QStringLiteral("1.4.2"), const QString& build = QStringLiteral("42"))
    {
        // The file names are relative and resolve only because run() starts the script in the
        // temporary folder. --out must stay last: the usage test removes the final value.
        return {"--key", "key.pem", "--archive", "archive.tar.gz", "--version", version, "--build", build,
            "--url", "https://updates.example.com/Lumaro-1.4.2-Linux.tar.gz", "--notes", "notes.txt",
            "--minimum-build", "7", "--out", "feed"};
    }

    // Runs the script with the arguments; its exit code.
    int run(const QStringList& arguments)
    {
        // Gives -1 when the script could not start or took longer than 30 seconds, which differs
        // from any exit code of its own. Each start drops the output of the run before, so what a
        // test reads from the script belongs to the latest run.
        script.setWorkingDirectory(directory.path());
        script.start(QStringLiteral(LUMARO_SOURCE_DIR "/scripts/sign-update.sh"), arguments);
        return script.waitForFinished(30000) ? script.exitCode() : -1;
    }

    // The arguments with one option's value replaced.
    static QStringList argumentsWith(const QString& option, const QString& value)
    {
        // The option must be one that arguments() contains. For an unknown one indexOf() gives -1,
        // and the value would overwrite the first element, --key.
        QStringList changed = arguments();
        changed[changed.indexOf(option) + 1] = value;
        return changed;
    }

    // Runs the script for the archive with that version and build; its exit code.
    int sign(const QString& version, const QString& build) { return run(arguments(version, build)); }

    // The published feed and signature, and nothing else in their folder.
    void expectPublished(const QByteArray& feed, const QByteArray& signature) const
    {
        EXPECT_EQ(readFile("feed/feed.json"), feed);
        EXPECT_EQ(readFile("feed/feed.json.sig"), signature);
        // Hidden files are listed too, so a temporary file left behind by a failed run fails the
        // check. The listing is sorted by name, which fixes the order expected here.
        EXPECT_EQ(QDir(directory.filePath("feed"))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList {"feed.json", "feed.json.sig"}));
    }

    // Members are destroyed in reverse order, so the process object goes before the folder it
    // works in is deleted.
    const TestSigningKey key;
    QTemporaryDir directory;
    QProcess script;
};

}  // namespace update_feed_test

using update_feed_test::SigningScript;

TEST_F(SigningScript, WritesAFeedThatIsAccepted)
{
    // The error text is streamed only if the assertion fails, so the script's own explanation
    // appears in the test report.
    ASSERT_EQ(sign("1.4.2", "42"), 0) << script.readAllStandardError().toStdString();

    const auto result = UpdateFeed::verifyAndParse(
        readFile("feed/feed.json"), readFile("feed/feed.json.sig"), key.publicKey(), httpsFeed);
    ASSERT_TRUE(std::holds_alternative<UpdateFeed>(result))
        << std::get<UpdateFailure>(result).detail.toStdString();
    const UpdateFeed& feed = std::get<UpdateFeed>(result);
    EXPECT_EQ(feed.version, QStringLiteral("1.4.2"));
    EXPECT_EQ(feed.build, 42);
    EXPECT_EQ(feed.minimumBuild, 7);
    // Quotes, a backslash and a line break all need escaping in JSON; getting the same text back
    // proves that the script escapes them correctly.
    EXPECT_EQ(feed.releaseNotes, QStringLiteral("Fixed \"quotes\" and back\\slashes.\nSecond line."));
    const QByteArray archive = readFile("archive.tar.gz");
    EXPECT_EQ(feed.archiveLength, archive.size());
    // This signature covers the archive's bytes themselves and is separate from the one over the
    // feed.
    EXPECT_TRUE(Ed25519Verifier::verify(key.publicKey(), archive, feed.archiveSignature));
    // The script also prints the public key in base64, the form that decodePublicKey() reads.
    EXPECT_TRUE(script.readAllStandardOutput().contains(key.publicKey().toBase64()));
}

TEST_F(SigningScript, RefusesAVersionOrBuildTheArchivesProgramDoesNotAnswer)
{
    const struct {
        const char* version;
        const char* build;
    } cases[] = {{"1.4.3", "42"}, {"1.4.2", "43"}, {"1.4", "42"}};
    for (const auto& c : cases) {
        EXPECT_NE(sign(c.version, c.build), 0) << c.version << " " << c.build;
        // The message has to quote what the program answered, so the person signing can see which
        // value is wrong.
        EXPECT_TRUE(script.readAllStandardError().contains("Lumaro 1.4.2 (42)"))
            << c.version << " " << c.build;
        EXPECT_FALSE(QFile::exists(directory.filePath("feed/feed.json"))) << c.version << " " << c.build;
    }
}

TEST_F(SigningScript, RefusesReleaseNotesTheProgramWouldRefuseAndKeepsThePublishedFeed)
{
    // Publishes a good pair first; the refused runs below are then compared with it byte by byte.
    ASSERT_EQ(sign("1.4.2", "42"), 0) << script.readAllStandardError().toStdString();
    const QByteArray feed = readFile("feed/feed.json");
    const QByteArray signature = readFile("feed/feed.json.sig");

    // The joiner and the soft hyphen are invisible format characters, not control characters, so
    // they need a rule of their own. The lone byte 0xe9 is é in Latin-1 but is not valid UTF-8.
    // The last notes are plain ASCII, so only their length, one above the maximum, can be the
    // cause.
    const struct {
        const char* name;
        QByteArray notes;
    } cases[] = {
        {"a control character", "Fixed\x01 a crash."},
        {"a zero-width joiner", "Fixed a\u200Db crash."},
        {"a soft hyphen", "Fixed a co\u00ADoperation crash."},
        {"not UTF-8", "Fixed a caf\xe9 crash."},
        {"one character too many", QByteArray(UpdateFeed::maximumReleaseNotesLength + 1, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("notes.txt", c.notes);
        EXPECT_NE(sign("1.4.2", "42"), 0);
        // Naming the release notes shows that the run failed for the intended reason and not, say,
        // because a tool was missing.
        EXPECT_TRUE(script.readAllStandardError().contains("release notes"));
        expectPublished(feed, signature);
    }
}

TEST_F(SigningScript, RefusesInputsNoInstalledCopyWouldAcceptAndKeepsThePublishedFeed)
{
    ASSERT_EQ(sign("1.4.2", "42"), 0) << script.readAllStandardError().toStdString();
    const QByteArray feed = readFile("feed/feed.json");
    const QByteArray signature = readFile("feed/feed.json.sig");
    QProcess openssl;
    openssl.setWorkingDirectory(directory.path());
    // A well-formed private key of another algorithm, to show that the script checks the key's
    // type and not only that the file holds a key.
    openssl.start(QStringLiteral("openssl"), {"genpkey", "-algorithm", "ed448", "-out", "ed448.pem"});
    ASSERT_TRUE(openssl.waitForFinished(30000));
    ASSERT_EQ(openssl.exitCode(), 0);

    // The build is 42, so a minimum of 42 shows that the minimum has to be below the build being
    // published; 010 has a leading zero. Port 65536 is one above the highest there is. The
    // addresses with a space or a raw é have to be percent-encoded to be taken.
    const struct {
        const char* option;
        const char* value;
        const char* said;
    } cases[] = {
        {"--minimum-build", "010", "minimum build"},
        {"--minimum-build", "42", "minimum build"},
        {"--url", "https://", "archive address"},
        {"--url", "https://updates.example.com/Lumaro 1.4.2.tar.gz", "archive address"},
        {"--url", "https://updates.example.com:65536/Lumaro-1.4.2-Linux.tar.gz", "port"},
        {"--url", "https://updates.example.com/café.tar.gz", "archive address"},
        {"--key", "ed448.pem", "Ed25519"},
        {"--key", "notes.txt", "Ed25519"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + ' ' + c.value);
        // fromUtf8 is needed for the value because of the é in one address; reading it as Latin-1
        // would turn that letter into two characters.
        EXPECT_NE(run(argumentsWith(QLatin1String(c.option), QString::fromUtf8(c.value))), 0);
        EXPECT_TRUE(script.readAllStandardError().contains(c.said));
        expectPublished(feed, signature);
    }
}

TEST_F(SigningScript, ArchiveAddressesItTakesAreOnesTheProgramTakes)
{
    const struct {
        const char* url;
        // A reference to one of the constants at the top of the file, which outlive the table. The
        // scheme has to suit the archive, since a file archive is accepted only from a file feed.
        const QUrl& feedUrl;
    } cases[] = {
        {"https://updates.example.com:8443/a/Lumaro%201.4.2.tar.gz?from=feed#top", httpsFeed},
        {"https://10.0.0.1/Lumaro-1.4.2-Linux.tar.gz", httpsFeed},
        {"file:///srv/updates/Lumaro-1.4.2-Linux.tar.gz", fileFeed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        ASSERT_EQ(run(argumentsWith(QStringLiteral("--url"), QLatin1String(c.url))), 0)
            << script.readAllStandardError().toStdString();
        // The signature is left out on purpose of this check: the question is only whether the
        // parser takes each address the script took.
        const auto result = UpdateFeed::parse(readFile("feed/feed.json"), c.feedUrl);
        ASSERT_TRUE(std::holds_alternative<UpdateFeed>(result))
            << std::get<UpdateFailure>(result).detail.toStdString();
        // Comparing the whole address shows that the port, the %20, the query and the fragment
        // survive the trip through the feed unchanged.
        EXPECT_EQ(std::get<UpdateFeed>(result).archiveUrl, QUrl(QLatin1String(c.url)));
    }
}

TEST_F(SigningScript, ReleaseNotesAsLongAsTheProgramTakesAreSigned)
{
    // A character beyond the Basic Multilingual Plane counts twice, as the program counts it.
    const QString notes = QString(UpdateFeed::maximumReleaseNotesLength - 3, u'字') + QStringLiteral("\t😀");
    // The total is exactly the maximum: the repeated character fills all but 3 units, the tab
    // takes 1 and the emoji 2. The repeated character takes three bytes in UTF-8, so a script that
    // counted bytes would refuse these notes. The tab shows that not every control character is
    // forbidden.
    write("notes.txt", notes.toUtf8());
    ASSERT_EQ(sign("1.4.2", "42"), 0) << script.readAllStandardError().toStdString();

    const auto result = UpdateFeed::verifyAndParse(
        readFile("feed/feed.json"), readFile("feed/feed.json.sig"), key.publicKey(), httpsFeed);
    ASSERT_TRUE(std::holds_alternative<UpdateFeed>(result))
        << std::get<UpdateFailure>(result).detail.toStdString();
    EXPECT_EQ(std::get<UpdateFeed>(result).releaseNotes, notes);
}

TEST_F(SigningScript, AFailureWhileSigningTheFeedLeavesThePublishedPairAsItWas)
{
    ASSERT_EQ(sign("1.4.2", "42"), 0) << script.readAllStandardError().toStdString();
    const QByteArray feed = readFile("feed/feed.json");
    const QByteArray signature = readFile("feed/feed.json.sig");

    // An openssl that signs the archive but fails on the feed.
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    ASSERT_FALSE(openssl.isEmpty());
    // The wrapper fails when any argument mentions feed.json and otherwise passes everything on.
    // It calls the real openssl by the full path found above; by name alone it would find itself
    // again through the changed PATH.
    write("bin/openssl",
        "#!/bin/sh\ncase \"$*\" in *feed.json*) exit 1 ;; esac\nexec " + openssl.toUtf8() + " \"$@\"\n");
    ASSERT_TRUE(QFile::setPermissions(
        directory.filePath("bin/openssl"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The wrapper's folder goes in front so that it is found first, and the rest of PATH stays for
    // the other tools. The change applies to the script's process only, not to the test program.
    environment.insert("PATH", directory.filePath("bin") + ':' + environment.value("PATH"));
    script.setProcessEnvironment(environment);
    // Ed25519 signatures are deterministic, so with the same notes a rewritten pair could equal
    // the old one and go unnoticed. Different notes make a replaced feed visible.
    write("notes.txt", "Other notes.");

    EXPECT_NE(sign("1.4.2", "42"), 0);
    expectPublished(feed, signature);
}

TEST_F(SigningScript, AnOptionWithoutItsValueGetsTheUsage)
{
    QStringList arguments = SigningScript::arguments();
    // Drops the folder name after --out, which leaves that option last and without a value.
    arguments.removeLast();
    // Exit code 2 is particular to wrong usage, so this asks for more than the non-zero code that
    // the refusals above accept.
    EXPECT_EQ(run(arguments), 2);
    const QByteArray errors = script.readAllStandardError();
    EXPECT_TRUE(errors.contains("scripts/sign-update.sh --key KEY.pem")) << errors.toStdString();
    // The arguments are checked before anything is written, so not even the output folder may
    // exist.
    EXPECT_FALSE(QFile::exists(directory.filePath("feed")));
}
