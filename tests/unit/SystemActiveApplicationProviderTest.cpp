/*
 * Checks how applicationName turns a window's identity into one line of display text, using
 * desktop entry files written to a temporary directory. The cases walk a chain of fallbacks: the
 * name of a matching entry, then the window class, then a fixed text. They also pin how that text
 * is flattened to one line and cut to 80 UTF-16 units.
 */
#include "Services/WindowControl/SystemActiveApplicationProvider.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumaro;
using Identity = SystemActiveApplicationProvider::WindowIdentity;

TEST(SystemActiveApplicationProviderTest, NamesTheApplicationByItsDesktopEntryElseItsWindowClass)
{
    QTemporaryDir applications;
    // ASSERT_TRUE leaves just this lambda, which is why it has to return void. The file closes
    // when it goes out of scope, so the contents are on disk before the catalogue below reads
    // them.
    const auto write = [&](const QString& name, const QByteArray& contents) {
        QFile file(applications.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    };
    write(QStringLiteral("org.example.Files.desktop"), "[Desktop Entry]\nName=Files\n");
    write(QStringLiteral("org.example.Viewer.desktop"), "[Desktop Entry]\nName=Viewer\n");
    write(QStringLiteral("terminal.desktop"), "[Desktop Entry]\nName=Terminal\nStartupWMClass=Term\n");
    // The doubled backslashes put the escapes \n and \t into the entry. They decode to whitespace
    // alone, so the name counts as blank.
    write(QStringLiteral("blank.desktop"), "[Desktop Entry]\nName=\\n\\t\nStartupWMClass=Blank\n");
    const DesktopEntryCatalog entries({applications.path()}, QLocale(QLocale::English));

    const QString longName(200, QLatin1Char('x'));
    const struct {
        const char* name;
        Identity identity;
        QString expected;
    } cases[] = {
        {"GTK application id", {"files", "Files-bin", "org.example.Files", {}}, QStringLiteral("Files")},
        {"KDE desktop file by path", {{}, {}, {}, "/usr/share/applications/org.example.Viewer.desktop"},
            QStringLiteral("Viewer")},
        {"KDE desktop file without suffix", {{}, {}, {}, "org.example.Viewer"}, QStringLiteral("Viewer")},
        {"unknown id, then the window class", {"term", "Term", "org.example.Missing", {}},
            QStringLiteral("Terminal")},
        {"no entry: the class", {"calc", "Calculator", {}, {}}, QStringLiteral("Calculator")},
        {"an entry whose name is blank: the class", {{}, "Blank", {}, {}}, QStringLiteral("Blank")},
        {"nothing at all", {}, QStringLiteral("Active App")},
        {"one line of plain text", {{}, "<b>Bold</b>\nLine\x01two", {}, {}},
            QStringLiteral("<b>Bold</b> Line two")},
        {"bounded", {{}, longName, {}, {}}, longName.left(80)},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(SystemActiveApplicationProvider::applicationName(item.identity, entries), item.expected);
    }
}

TEST(SystemActiveApplicationProviderTest, ABoundedNameNeverEndsInHalfACharacter)
{
    const DesktopEntryCatalog entries({}, QLocale(QLocale::English));
    // 79 letters plus two surrogate pairs make 83 UTF-16 units. A plain cut at 80 would keep the
    // first half of the first emoji, so the name stops at 79.
    const QString name = QString(79, QLatin1Char('x')) + QString::fromUtf8("😀😀");
    EXPECT_EQ(SystemActiveApplicationProvider::applicationName({{}, name, {}, {}}, entries),
        QString(79, QLatin1Char('x')));
}
