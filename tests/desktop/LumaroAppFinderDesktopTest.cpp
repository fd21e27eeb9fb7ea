#include "support/AccessibilitySwitchedOff.h"
#include "support/DesktopTest.h"
#include "support/LumaroProcess.h"
#include "support/TestApp.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

const QString cardTitle = QStringLiteral("Lumaro App Finder");
const QString armedLetterLine = QStringLiteral("Armed candidate navigation shortcut 1");

// A desktop entry that names the windows of one window class, so the program lists them under its name.
struct WindowClassEntry {
    const char* instance;
    const char* name;
};

const WindowClassEntry entries[] = {{"atlas", "Atlas"}, {"avenue", "Avenue"}, {"beacon", "Beacon"}};

}  // namespace

// The App Finder as the user meets it: three windows of other programs, two of them answering to A, and
// the real program reading the chords and the cycle keys on the test desktop.
class LumaroAppFinderDesktopTest : public ProgramDesktopTest {
protected:
    void SetUp() override
    {
        ProgramDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(writeDesktopEntries());
        for (TestApp* app : {&atlas, &avenue, &beacon})
            ASSERT_TRUE(app->start());
        ASSERT_TRUE(waitUntil([&] { return activeWindow() == beacon.window(); }));
    }

    void TearDown() override
    {
        ProgramDesktopTest::TearDown();
        for (const WindowClassEntry& entry : entries)
            QFile::remove(entryPath(entry));
    }

    static void activate(const TestApp& app)
    {
        ASSERT_TRUE(runTool(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(app.window())}));
    }

    bool becomesActive(const TestApp& app) const
    {
        return waitUntil([&] { return activeWindow() == app.window(); });
    }

    // The screens covered by the program's candidate cards now shown.
    std::vector<QRect> cardScreens() const
    {
        std::vector<QRect> screens;
        for (const TopLevelWindow& card : shownTopLevelWindows(cardTitle))
            screens.push_back(card.geometry);
        std::ranges::sort(screens, [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
        return screens;
    }

    TestApp atlas {QStringLiteral("Atlas"), {100, 150, 500, 400}};
    TestApp avenue {QStringLiteral("Avenue"), {700, 250, 500, 400}};
    TestApp beacon {QStringLiteral("Beacon"), {2100, 200, 400, 300}};

private:
    static QString entryPath(const WindowClassEntry& entry)
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/applications/org.example.%1.desktop").arg(QLatin1String(entry.name));
    }

    void writeDesktopEntries()
    {
        for (const WindowClassEntry& entry : entries) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(entryPath(entry)).path()));
            QFile file(entryPath(entry));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(
                QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=true\nStartupWMClass=%2\n")
                    .arg(QLatin1String(entry.name), QLatin1String(entry.instance))
                    .toUtf8());
        }
        atlas.setInstanceName(QStringLiteral("atlas"));
        avenue.setInstanceName(QStringLiteral("avenue"));
        beacon.setInstanceName(QStringLiteral("beacon"));
    }
};

TEST_F(LumaroAppFinderDesktopTest, TheChordActivatesTheBareLetterCyclesAndTheChoiceOutlivesARestart)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());

    // Beacon is in front but does not answer to A; Avenue lies above Atlas.
    press("ctrl+alt+super+a");
    ASSERT_TRUE(becomesActive(avenue)) << program.log().toStdString();
    // Within two seconds the bare letter is a cycle key, not typing, once the chord's letter is up.
    ASSERT_TRUE(program.waitForLogLines(armedLetterLine)) << program.log().toStdString();
    press("a");
    // The candidate cards show for a moment only, which on a loaded machine may be over before the
    // activation is seen: they are looked for while the activation is awaited.
    bool cardOnEachMonitor = false;
    ASSERT_TRUE(waitUntil([&] {
        cardOnEachMonitor = cardOnEachMonitor || cardScreens() == std::vector {monitor1, monitor2};
        return cardOnEachMonitor && activeWindow() == atlas.window();
    })) << (cardOnEachMonitor ? "Atlas did not become active\n" : "no candidate card on each monitor\n")
        << program.log().toStdString();
    EXPECT_TRUE(atlas.pointerReachesFocused("line-edit")) << atlas.ask("focus?").constData();
    EXPECT_EQ(avenue.ask("text?"), "text");
    EXPECT_EQ(atlas.ask("text?"), "text");

    // Atlas was chosen last: after a restart the chord goes to it first, though Avenue now lies above it.
    program.stop();
    ASSERT_NO_FATAL_FAILURE(activate(avenue));
    ASSERT_NO_FATAL_FAILURE(activate(beacon));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    press("ctrl+alt+super+a");
    EXPECT_TRUE(becomesActive(atlas)) << program.log().toStdString();
}

TEST_F(LumaroAppFinderDesktopTest, WithoutThePermissionThePointerGoesToTheWindowCentre)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const AccessibilitySwitchedOff switchedOff;
    ASSERT_TRUE(switchedOff.switched());
    ASSERT_TRUE(program.waitForLogLines(QStringLiteral("The accessibility launcher tells: switch off")))
        << program.log().toStdString();

    press("ctrl+alt+super+a");
    ASSERT_TRUE(becomesActive(avenue)) << program.log().toStdString();
    const QPoint centre = rootOuterFrame(avenue.window()).center();
    EXPECT_TRUE(waitUntil([&] {
        const auto pointer = pointerPosition();
        return pointer && std::abs(pointer->x - centre.x()) <= 1 && std::abs(pointer->y - centre.y()) <= 1;
    })) << "the pointer is not at the window's centre";
}

TEST_F(LumaroAppFinderDesktopTest, ALetterWithoutAMatchChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto pointer = pointerPosition();
    ASSERT_TRUE(pointer);

    press("ctrl+alt+super+q");
    ASSERT_TRUE(program.waitForLogLines(QStringLiteral("Handling command activateAppQ")))
        << program.log().toStdString();
    // Nothing is to happen, so watch for a while for anything that does.
    EXPECT_FALSE(waitUntil(
        [&] {
            return activeWindow() != beacon.window() || !cardScreens().empty()
                || pointerPosition() != pointer;
        },
        500ms));
    EXPECT_EQ(program.countLogLines(QStringLiteral("Selected ")), 0);
}
