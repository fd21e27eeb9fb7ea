/*
 * Checks the startup entry from its text up to the launch-at-login switch. AutostartEntry builds,
 * writes, classifies and removes one desktop file; SystemLaunchAtLoginService turns its states and
 * failures into a status and localized messages, and LaunchAtLoginController shows these to the
 * user interface. The file on disk is the shared state: tests change it directly and expect the
 * next call to see it. Throughout, a file that is not recognised as the program's own must stay
 * unchanged.
 */
#include "Platform/Xdg/AutostartEntry.h"
#include "Platform/Localizer.h"
#include "Settings/LaunchAtLoginController.h"
#include "Settings/SystemLaunchAtLoginService.h"
#include "fakes/FileSizeLimit.h"
#include "support/EnvironmentVariable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace lumaro;
using lumaro::testing::EnvironmentVariable;
using lumaro::testing::FileSizeLimit;

TEST(AutostartEntryTest, QuotesAndEscapesTheProgramPathForTheExecLine)
{
    struct Case {
        const char* path;
        const char* exec;  // as it stands in the file
    };
    // A plain path stays bare, while a space, quote or shell character puts it in double quotes. A
    // percent sign is doubled but needs no quotes, since a single one would start a field code.
    // Inside the quotes a dollar sign gets one backslash, which is doubled for the file; a
    // backslash in the path becomes two and then four.
    const Case cases[] = {
        {"/usr/bin/lumaro", "/usr/bin/lumaro"},
        {"/opt/My Apps/lumaro", "\"/opt/My Apps/lumaro\""},
        {"/opt/100%/lumaro", "/opt/100%%/lumaro"},
        {"/opt/100% sure/lumaro", "\"/opt/100%% sure/lumaro\""},
        {"/opt/$HOME/lumaro", "\"/opt/\\\\$HOME/lumaro\""},
        {"/opt/say \"hi\"/lumaro", "\"/opt/say \\\\\"hi\\\\\"/lumaro\""},
        {"/opt/back\\slash/lumaro", "\"/opt/back\\\\\\\\slash/lumaro\""},
        {"/opt/`cmd`/lumaro", "\"/opt/\\\\`cmd\\\\`/lumaro\""},
        {"/opt/it's/lumaro", "\"/opt/it's/lumaro\""},
        {"/opt/a;b&c|d/lumaro", "\"/opt/a;b&c|d/lumaro\""},
        {"/opt/new\nline/lumaro", "\"/opt/new\\nline/lumaro\""},
        {"/opt/日本語/lumaro", "/opt/日本語/lumaro"},
    };
    for (const Case& c : cases) {
        // Quoting must come first: a reader of the file undoes the value escapes before it splits
        // the command line. In the other order the backslashes added by quoting would be lost on
        // reading.
        const QString exec
            = AutostartEntry::escapeValue(AutostartEntry::quoteExecArgument(QString::fromUtf8(c.path)));
        EXPECT_EQ(exec, QString::fromUtf8(c.exec)) << c.path;
    }
}

// The folder follows the rule the settings folder follows: a variable that is not a full path counts as
// unset.
TEST(AutostartEntryTest, TheStandardFolderIsBelowAFullConfigurationPathOrNone)
{
    // A full XDG_CONFIG_HOME wins. A relative one is passed over in favour of .config below HOME,
    // and when HOME is relative or unset too there is no folder at all, not one below the working
    // directory.
    const struct {
        const char* name;
        std::optional<QByteArray> configHome;
        std::optional<QByteArray> home;
        std::optional<QString> expected;
    } cases[] = {
        {"both set", "/srv/config", "/home/user", QStringLiteral("/srv/config/autostart")},
        {"a relative XDG_CONFIG_HOME", "relconfig", "/home/user",
            QStringLiteral("/home/user/.config/autostart")},
        {"neither set", std::nullopt, std::nullopt, std::nullopt},
        {"a relative home", std::nullopt, "home/user", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EnvironmentVariable configHome("XDG_CONFIG_HOME", c.configHome);
        const EnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(AutostartEntry::standardDirectory(), c.expected);
    }
}

namespace {

// Keeps each test's entry in a temporary folder of its own. The autostart folder does not exist at
// first, so writing has to create it. Each call of entry() makes a new object, so a state seen by
// a later call comes from the file and not from memory.
struct AutostartFolder : ::testing::Test {
    QTemporaryDir root;
    QString directory() const { return root.path() + QStringLiteral("/config/autostart"); }
    AutostartEntry entry() const
    {
        return AutostartEntry(directory(), QStringLiteral("com.velderan.lumaro.desktop"),
            QStringLiteral("/opt/Lumaro Test/lumaro"));
    }
    // Replaces the file without asking AutostartEntry, as another program would. The QFile closes
    // on return, so the contents are on disk before the test goes on.
    void put(const QByteArray& contents) const
    {
        QDir().mkpath(directory());
        QFile file(entry().filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    // A missing file gives the same empty result as an empty one; tests that need the difference
    // ask for the file's existence.
    QByteArray contents() const
    {
        QFile file(entry().filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

}  // namespace

TEST_F(AutostartFolder, WritesReadsAndRemovesOurEntry)
{
    EXPECT_EQ(entry().state(), AutostartEntry::State::absent);
    ASSERT_TRUE(entry().write().ok());
    EXPECT_EQ(entry().state(), AutostartEntry::State::ours);
    // The line breaks on both sides make this match a whole line and not part of another key or
    // value.
    EXPECT_TRUE(contents().contains("\nExec=\"/opt/Lumaro Test/lumaro\"\n"));
    EXPECT_TRUE(contents().contains("\nX-GNOME-Autostart-enabled=true\n"));

    ASSERT_TRUE(entry().remove().ok());
    EXPECT_EQ(entry().state(), AutostartEntry::State::absent);
    EXPECT_FALSE(QFile::exists(entry().filePath()));
    // Removing an entry that is already gone counts as success, so switching off twice is no
    // error.
    EXPECT_TRUE(entry().remove().ok());
}

// Session managers and startup settings show the entry with the icon of the installed desktop entry.
TEST_F(AutostartFolder, OurEntryCarriesTheIconOfTheInstalledDesktopEntry)
{
    QFile installed(QStringLiteral(LUMARO_SOURCE_DIR "/resources/com.velderan.lumaro.desktop"));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    QByteArray icon;
    // The icon line is taken from the desktop file in the source tree, not repeated here, so a new
    // icon there must reach the startup entry as well.
    for (const QByteArray& line : installed.readAll().split('\n')) {
        if (line.startsWith("Icon="))
            icon = line;
    }
    ASSERT_FALSE(icon.isEmpty());
    ASSERT_TRUE(entry().write().ok());
    EXPECT_TRUE(contents().contains('\n' + icon + '\n')) << contents().toStdString();
}

TEST_F(AutostartFolder, AFullDiskLeavesTheEntryAsItWas)
{
    // The old file has to be one of our own, for another program path. A foreign one would be
    // refused before anything was written, and the full disk would not be tested.
    put(AutostartEntry::contents(QStringLiteral("/opt/Lumaro Old/lumaro")).toUtf8());
    const QByteArray before = contents();
    AutostartEntry::Result result;
    {
        // The group header with its line break alone fills 16 bytes, so no complete entry fits.
        // The block ends before the checks so that the limit does not affect them.
        const FileSizeLimit full(16);
        result = entry().write();
    }
    EXPECT_EQ(result.failure, AutostartEntry::Failure::writeFailed);
    EXPECT_FALSE(result.detail.isEmpty());
    EXPECT_EQ(contents(), before);
    // The entry is the only file left, so the failed write also cleaned up its temporary file.
    EXPECT_EQ(QDir(directory()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("com.velderan.lumaro.desktop")});
}

TEST_F(AutostartFolder, AHiddenEntryCountsAsAbsentAndAnEntrySwitchedOffByTheDesktopAsDisabled)
{
    put("[Desktop Entry]\nType=Application\nName=Other\nExec=other\nHidden=true\n");
    // Hidden=true means deleted in the desktop entry format. The entry therefore counts as absent
    // although its Exec line names another program, and the write below may replace it.
    EXPECT_EQ(entry().state(), AutostartEntry::State::absent);
    ASSERT_TRUE(entry().write().ok());
    EXPECT_EQ(entry().state(), AutostartEntry::State::ours);

    // The old contents are read in full before put opens the file and empties it. The entry is
    // still ours, but it has a state of its own so that the user's choice in the desktop settings
    // can be told from an absent entry.
    put(contents().replace("X-GNOME-Autostart-enabled=true", "X-GNOME-Autostart-enabled=false"));
    EXPECT_EQ(entry().state(), AutostartEntry::State::disabledByDesktop);
}

TEST_F(AutostartFolder, SomeoneElsesFileIsNeverReplacedOrRemoved)
{
    // In turn: an entry without our marker key, text that is no desktop entry, and an entry whose
    // marker is false. The marker's presence alone does not make a file ours.
    const QByteArray cases[] = {
        "[Desktop Entry]\nType=Application\nName=Other\nExec=other\n",
        "not a desktop entry at all",
        "[Desktop Entry]\nType=Application\nX-Velderan-Lumaro-Autostart=false\nExec=other\n",
    };
    for (const QByteArray& foreign : cases) {
        put(foreign);
        EXPECT_EQ(entry().state(), AutostartEntry::State::foreign) << foreign.constData();
        EXPECT_EQ(entry().write().failure, AutostartEntry::Failure::foreignFile);
        EXPECT_EQ(entry().remove().failure, AutostartEntry::Failure::foreignFile);
        EXPECT_EQ(contents(), foreign);
    }
}

TEST_F(AutostartFolder, ALinkOrAFolderAtTheEntryPathIsLeftAlone)
{
    QDir().mkpath(directory());
    QFile target(root.path() + QStringLiteral("/target.desktop"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    // The target holds exactly what we would write, so only the link itself can make the entry
    // foreign.
    target.write(AutostartEntry::contents(QStringLiteral("/usr/bin/lumaro")).toUtf8());
    target.close();
    ASSERT_TRUE(QFile::link(target.fileName(), entry().filePath()));
    EXPECT_EQ(entry().state(), AutostartEntry::State::foreign);
    EXPECT_EQ(entry().write().failure, AutostartEntry::Failure::foreignFile);
    ASSERT_TRUE(QFile::remove(entry().filePath()));

    // The link had to go first, since the folder takes the same path. A folder there is foreign as
    // well, and remove must not delete it.
    ASSERT_TRUE(QDir().mkpath(entry().filePath()));
    EXPECT_EQ(entry().state(), AutostartEntry::State::foreign);
    EXPECT_EQ(entry().remove().failure, AutostartEntry::Failure::foreignFile);
    EXPECT_TRUE(QFileInfo(entry().filePath()).isDir());
}

TEST_F(AutostartFolder, AnUnusableFolderMakesLaunchAtLoginUnavailableWithAClearMessage)
{
    // A file where the autostart folder should be: nothing can be written below it.
    QDir().mkpath(root.path() + QStringLiteral("/config"));
    QFile blocker(directory());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // Fixes the language so that the messages can be compared as text. It is declared before the
    // service and the controller because their callbacks return a reference to it.
    const Localizer localizer(QLocale(QStringLiteral("en_US")));
    SystemLaunchAtLoginService service(entry(), [&]() -> const Localizer& { return localizer; });
    const QString cannotBeWritten = QStringLiteral("The folder %1 cannot be written to.").arg(directory());
    // The controller takes ownership of its service, so it gets a second one and the test keeps
    // the first for direct calls.
    LaunchAtLoginController controller(std::make_unique<SystemLaunchAtLoginService>(
        entry(), [&]() -> const Localizer& { return localizer; }));
    EXPECT_EQ(controller.status(), LaunchAtLoginStatus::unavailable);
    EXPECT_EQ(controller.unavailableReason(), cannotBeWritten);
    EXPECT_EQ(service.status(), LaunchAtLoginStatus::unavailable);
    const auto failure = service.registerLoginItem();
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, cannotBeWritten);
    // The blocking file is still a file: the failed registration did not clear it away to make
    // room for the folder.
    EXPECT_TRUE(QFileInfo(directory()).isFile());
}

TEST(SystemLaunchAtLoginServiceTest, WithoutAConfigurationFolderTheSwitchSaysWhyItCannotBeTurnedOn)
{
    const Localizer localizer(QLocale(QStringLiteral("en_US")));
    const QString noFolder = QStringLiteral(
        "There is no folder for the startup entry: neither XDG_CONFIG_HOME nor HOME is a full path.");
    SystemLaunchAtLoginService service(std::nullopt, [&]() -> const Localizer& { return localizer; });
    EXPECT_EQ(service.status(), LaunchAtLoginStatus::unavailable);
    EXPECT_EQ(service.unavailableReason(), noFolder);
    EXPECT_EQ(service.registerLoginItem(), noFolder);
    // Switching off succeeds without a folder, because there can be no entry to remove.
    EXPECT_EQ(service.unregisterLoginItem(), std::nullopt);

    LaunchAtLoginController controller(std::make_unique<SystemLaunchAtLoginService>(
        std::nullopt, [&]() -> const Localizer& { return localizer; }));
    EXPECT_EQ(controller.unavailableReason(), noFolder);
    // The failed switch leaves the reason in errorMessage and the status unavailable; it does not
    // report the login item as enabled.
    controller.setEnabled(true);
    EXPECT_EQ(controller.errorMessage(), noFolder);
    EXPECT_EQ(controller.status(), LaunchAtLoginStatus::unavailable);
}

TEST_F(AutostartFolder, TheServiceReportsOurEntryAsEnabledAndSomeoneElsesAsUnavailable)
{
    const Localizer localizer(QLocale(QStringLiteral("en_US")));
    SystemLaunchAtLoginService service(entry(), [&]() -> const Localizer& { return localizer; });
    EXPECT_EQ(service.status(), LaunchAtLoginStatus::disabled);
    EXPECT_EQ(service.unavailableReason(), std::nullopt);
    // Registering and unregistering return the failure message, so an empty result means success.
    EXPECT_FALSE(service.registerLoginItem());
    EXPECT_EQ(service.status(), LaunchAtLoginStatus::enabled);
    EXPECT_FALSE(service.unregisterLoginItem());

    put("[Desktop Entry]\nType=Application\nName=Other\nExec=other\n");
    const QString belongsElsewhere
        = QStringLiteral("%1 belongs to another program and was left unchanged.").arg(entry().filePath());
    // The file was changed behind the service's back, so the status must be read from disk again
    // and not remembered from the last call.
    EXPECT_EQ(service.status(), LaunchAtLoginStatus::unavailable);
    EXPECT_EQ(service.unavailableReason(), belongsElsewhere);
    EXPECT_EQ(service.registerLoginItem(), belongsElsewhere);
}

TEST_F(AutostartFolder, OurEntryFollowsTheProgramThatRunsNowAndNothingElseIsTouched)
{
    const QByteArray movedCopy
        = AutostartEntry::contents(QStringLiteral("/opt/Lumaro-0.1.0-Linux/bin/lumaro")).toUtf8();
    const QByteArray thisCopy = AutostartEntry::contents(QStringLiteral("/opt/Lumaro Test/lumaro")).toUtf8();
    // Works on a copy, as replace changes the array in place and movedCopy is needed again below.
    // The added Icon line stands for an edit made by someone else that must survive.
    const QByteArray switchedOff = QByteArray(movedCopy).replace(
        "X-GNOME-Autostart-enabled=true", "Icon=lumaro\nX-GNOME-Autostart-enabled=false");
    // Only the program path may change, and only in an entry that is ours. The switched-off case
    // expects its Icon line and its false flag back, which writing a fresh entry would lose. A
    // hidden entry keeps its old path, and a missing one is not created.
    const struct {
        const char* name;
        std::optional<QByteArray> before;
        std::optional<QByteArray> after;  // none: no file
    } cases[] = {
        {"ours, written by a copy that has moved", movedCopy, thisCopy},
        {"ours, switched off in the desktop's settings", switchedOff,
            QByteArray(thisCopy).replace(
                "X-GNOME-Autostart-enabled=true", "Icon=lumaro\nX-GNOME-Autostart-enabled=false")},
        {"ours, for this program", thisCopy, thisCopy},
        {"someone else's", QByteArray("[Desktop Entry]\nType=Application\nName=Other\nExec=other\n"),
            QByteArray("[Desktop Entry]\nType=Application\nName=Other\nExec=other\n")},
        {"hidden", QByteArray(movedCopy + "Hidden=true\n"), QByteArray(movedCopy + "Hidden=true\n")},
        {"absent", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Starts each case without the previous file; otherwise the absent case would find the
        // hidden entry.
        QFile::remove(entry().filePath());
        if (c.before)
            put(*c.before);
        const AutostartEntry::State state = entry().state();

        // Leaving a foreign, hidden or missing entry alone is a success here, whereas write
        // reports a foreign file as a failure.
        EXPECT_TRUE(entry().followProgram().ok()) << c.name;
        EXPECT_EQ(QFile::exists(entry().filePath()), c.after.has_value()) << c.name;
        if (c.after) {
            EXPECT_EQ(contents(), *c.after) << c.name;
        }
        // Following the program must not switch anything on or off: an entry disabled by the
        // desktop stays disabled.
        EXPECT_EQ(entry().state(), state) << c.name;
    }
}
