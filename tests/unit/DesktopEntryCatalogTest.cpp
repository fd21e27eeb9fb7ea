/*
 * Writes small desktop entry files into two temporary directories and checks what
 * DesktopEntryCatalog finds there. Entries are looked up by their id, made from the path below the
 * directory, or by a window's class and instance, and the user directory takes precedence over the
 * system one. Tests write their files before the first lookup; later files are asked for only
 * after refresh(). One test puts pipes among the entries, where a careless read would block for
 * good.
 */
#include "Platform/Xdg/DesktopEntryCatalog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace lumaro;

namespace {

// Each test gets a new fixture and with it two empty directories, which are removed again when the
// fixture goes.
class DesktopEntryCatalogTest : public ::testing::Test {
protected:
    // A failed ASSERT in here leaves only this helper: the failure is recorded, but the calling
    // test goes on.
    void write(const QTemporaryDir& directory, const QString& relativePath, const QByteArray& contents)
    {
        const QString path = directory.filePath(relativePath);
        // The path may lead into a subdirectory, as kde/tool.desktop does, which has to exist
        // before the file can be opened.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        // Closed by its destructor on return, so the contents are on disk before the caller makes
        // a lookup.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    DesktopEntryCatalog catalog(const QString& locale = QStringLiteral("en_US")) const
    {
        // The order of the directories is their precedence: user first, then system.
        return DesktopEntryCatalog({user.path(), system.path()}, QLocale(locale));
    }

    QTemporaryDir user;
    QTemporaryDir system;
};

}  // namespace

TEST_F(DesktopEntryCatalogTest, NamesAnEntryInTheLanguageOfTheLocale)
{
    // ja_JP and de_DE have no key of their own and fall back to the bare language, ko_KR to the
    // plain Name. The \s in the German name is the format's escape for a space. The Name of the
    // action group at the end must not replace the entry's own.
    write(system, QStringLiteral("org.example.Editor.desktop"),
        "# An editor\n[Desktop "
        "Entry]\nType=Application\nName=Editor\nName[zh_CN]=编辑器\nName[ja]=エディター\n"
        "Name[de]=Bearbeiter\\sPlus\nStartupWMClass=editor-main\n\n[Desktop Action new]\nName=New Window\n");
    const struct {
        const char* locale;
        const char* name;
    } cases[] = {
        {"zh_CN", "编辑器"},
        {"ja_JP", "エディター"},
        {"de_DE", "Bearbeiter Plus"},
        {"ko_KR", "Editor"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.locale);
        const auto entry
            = catalog(QString::fromLatin1(item.locale)).entry(QStringLiteral("org.example.Editor.desktop"));
        ASSERT_TRUE(entry);
        EXPECT_EQ(*entry,
            (DesktopEntry {QStringLiteral("org.example.Editor.desktop"), QString::fromUtf8(item.name),
                QStringLiteral("editor-main")}));
    }
}

TEST_F(DesktopEntryCatalogTest, EarlierDirectoriesHideLaterOnesAndDeletedEntriesStayHidden)
{
    write(system, QStringLiteral("viewer.desktop"), "[Desktop Entry]\nName=System Viewer\n");
    write(user, QStringLiteral("viewer.desktop"), "[Desktop Entry]\nName=My Viewer\n");
    write(system, QStringLiteral("player.desktop"), "[Desktop Entry]\nName=Player\nStartupWMClass=Player\n");
    // Hidden=true marks the entry as deleted. It must not merely be skipped, or the system's
    // player.desktop would show through.
    write(user, QStringLiteral("player.desktop"), "[Desktop Entry]\nName=Player\nHidden=true\n");
    write(system, QStringLiteral("nameless.desktop"), "[Desktop Entry]\nType=Application\n");
    // A subdirectory becomes part of the id, with a dash for the slash: kde/tool.desktop is found
    // as kde-tool.desktop.
    write(system, QStringLiteral("kde/tool.desktop"), "[Desktop Entry]\nName=Tool\n");
    const auto entries = catalog();

    EXPECT_EQ(entries.entry(QStringLiteral("viewer.desktop"))->name, QStringLiteral("My Viewer"));
    EXPECT_FALSE(entries.entry(QStringLiteral("player.desktop")));
    // The hiding holds for the class lookup too, although the system's file names this very class.
    EXPECT_FALSE(entries.entryForWindowClass(QStringLiteral("Player"), {}));
    EXPECT_FALSE(entries.entry(QStringLiteral("nameless.desktop")));
    EXPECT_EQ(entries.entry(QStringLiteral("kde-tool.desktop"))->name, QStringLiteral("Tool"));
    EXPECT_FALSE(entries.entry(QStringLiteral("missing.desktop")));
}

TEST_F(DesktopEntryCatalogTest, FindsAnEntryByTheWindowClassThenByTheInstance)
{
    // Both entries match the first lookup below, one by class and one by instance, so it shows
    // that the class is tried first.
    write(system, QStringLiteral("a.desktop"), "[Desktop Entry]\nName=By Class\nStartupWMClass=Shared\n");
    write(system, QStringLiteral("b.desktop"),
        "[Desktop Entry]\nName=By Instance\nStartupWMClass=shared-main\n");
    const auto entries = catalog();

    EXPECT_EQ(entries.entryForWindowClass(QStringLiteral("Shared"), QStringLiteral("shared-main"))->name,
        QStringLiteral("By Class"));
    EXPECT_EQ(entries.entryForWindowClass(QStringLiteral("Other"), QStringLiteral("shared-main"))->name,
        QStringLiteral("By Instance"));
    // Classes are compared with their case: the entry says Shared, so shared finds nothing.
    EXPECT_FALSE(entries.entryForWindowClass(QStringLiteral("shared"), {}));
    EXPECT_FALSE(entries.entryForWindowClass({}, {}));
}

TEST_F(DesktopEntryCatalogTest, SeesAnApplicationInstalledAfterTheFirstLookupOnceRefreshed)
{
    auto entries = catalog();
    // Not only a check: this lookup makes the catalog read the directories before the file exists,
    // so that refresh() has something outdated to renew.
    EXPECT_FALSE(entries.entry(QStringLiteral("late.desktop")));
    // The directory's time then moves on even where its clock counts whole seconds.
    write(user, QStringLiteral("late.desktop"), "[Desktop Entry]\nName=Late\n");
    const std::filesystem::path directory = user.path().toStdString();
    std::filesystem::last_write_time(
        directory, std::filesystem::last_write_time(directory) + std::chrono::seconds(5));
    entries.refresh();
    EXPECT_EQ(entries.entry(QStringLiteral("late.desktop"))->name, QStringLiteral("Late"));
}

TEST_F(DesktopEntryCatalogTest, AnEntryThatIsOrLeadsToAPipeIsSkippedWithoutWaitingOnIt)
{
    // Has no .desktop ending, so it is reached only through the link to it in the user directory.
    // Opening a pipe for reading normally waits until someone opens it for writing.
    const QString pipe = system.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, user.filePath(QStringLiteral("linked-pipe.desktop"))));
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(user.filePath(QStringLiteral("pipe.desktop"))).constData(), 0600), 0);
    write(system, QStringLiteral("editor.desktop"), "[Desktop Entry]\nName=Editor\n");
    // A link to a regular file must still be read, so links cannot simply be refused: what counts
    // is what they lead to.
    ASSERT_TRUE(QFile::link(system.filePath(QStringLiteral("editor.desktop")),
        user.filePath(QStringLiteral("linked-editor.desktop"))));
    const auto entries = catalog();

    // On a thread of its own, so that a read that waits for a writer fails the test instead of holding it:
    // after a long while the pipes get one, which lets the read go.
    auto lookup
        = std::async(std::launch::async, [&] { return entries.entry(QStringLiteral("editor.desktop")); });
    // Normally the first wait finds the lookup done and the body never runs. Just leaving the test
    // would not help a stuck read, since the destructor of a future from std::async waits for its
    // thread. The pipes are therefore opened again on each round until the lookup ends, with the
    // failure reported once.
    for (bool first = true; lookup.wait_for(std::chrono::seconds(30)) == std::future_status::timeout;
         first = false) {
        if (first)
            ADD_FAILURE() << "reading the entries waits on a pipe";
        // O_NONBLOCK makes opening a pipe that nobody reads fail at once instead of waiting for a
        // reader. Where a read does wait, the open releases it and the close gives it the end of
        // the file.
        for (const QString& path : {pipe, user.filePath(QStringLiteral("pipe.desktop"))})
            ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_EQ(lookup.get()->name, QStringLiteral("Editor"));
    EXPECT_FALSE(entries.entry(QStringLiteral("linked-pipe.desktop")));
    EXPECT_FALSE(entries.entry(QStringLiteral("pipe.desktop")));
    EXPECT_EQ(entries.entry(QStringLiteral("linked-editor.desktop"))->name, QStringLiteral("Editor"));
}
