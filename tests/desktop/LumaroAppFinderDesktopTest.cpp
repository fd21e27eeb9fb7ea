#include "AccessibilitySwitchedOff.h"
#include "DesktopTest.h"
#include "LumaroProcess.h"
#include "TestApp.h"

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

const QRect monitor1(0, 0, 1920, 1080);
const QRect monitor2(1920, 0, 1280, 1024);
const QString cardTitle = QStringLiteral("Lumaro App Finder");
const QString armedLetterLine = QStringLiteral("Armed candidate navigation shortcut 1");

// A desktop entry that names the windows of one window class, so the program lists them under its name.
struct DesktopEntry {
    const char* instance;
    const char* name;
};

const DesktopEntry entries[] = {{"atlas", "Atlas"}, {"avenue", "Avenue"}, {"beacon", "Beacon"}};

}  // namespace

// The App Finder as the user meets it: three windows of other programs, two of them answering to A, and
// the real program reading the chords and the cycle keys on the test desktop.
class LumaroAppFinderDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_NO_FATAL_FAILURE(writeDesktopEntries());
        for (TestApp* app : {&atlas, &avenue, &beacon})
            ASSERT_TRUE(app->start());
        ASSERT_TRUE(waitUntil([&] { return activeWindow() == beacon.window(); }));
    }

    void TearDown() override
    {
        program.stop();
        for (const DesktopEntry& entry : entries)
            QFile::remove(entryPath(entry));
    }

    void startProgram()
    {
        const auto failure = program.start();
        ASSERT_FALSE(failure) << failure->toStdString();
    }

    static void press(const char* keys)
    {
        ASSERT_TRUE(runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(keys)}));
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

    xcb_window_t activeWindow() const
    {
        const auto windows = values(root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
        return windows.empty() ? xcb_window_t(XCB_WINDOW_NONE) : windows.front();
    }

    // The window's client area plus the window manager's frame, in root pixels.
    QRect outerFrame(xcb_window_t window) const
    {
        const auto geometry
            = xcbReply(xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr));
        const auto origin = xcbReply(xcb_translate_coordinates_reply(
            connection(), xcb_translate_coordinates(connection(), window, root(), 0, 0), nullptr));
        const auto extents = values(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
        if (!geometry || !origin || extents.size() != 4)
            return {};
        return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height)
            .adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
    }

    // The screens covered by the program's candidate cards now shown.
    std::vector<QRect> cardScreens() const
    {
        std::vector<QRect> screens;
        const auto tree
            = xcbReply(xcb_query_tree_reply(connection(), xcb_query_tree(connection(), root()), nullptr));
        if (!tree)
            return screens;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int index = 0; index < xcb_query_tree_children_length(tree.get()); ++index) {
            const xcb_window_t window = children[index];
            const auto attributes = xcbReply(xcb_get_window_attributes_reply(
                connection(), xcb_get_window_attributes(connection(), window), nullptr));
            const auto geometry = xcbReply(
                xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr));
            if (attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE
                && titleOf(window) == cardTitle)
                screens.emplace_back(geometry->x, geometry->y, geometry->width, geometry->height);
        }
        std::ranges::sort(screens, [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
        return screens;
    }

    LumaroProcess program;
    TestApp atlas {QStringLiteral("Atlas"), {100, 150, 500, 400}};
    TestApp avenue {QStringLiteral("Avenue"), {700, 250, 500, 400}};
    TestApp beacon {QStringLiteral("Beacon"), {2100, 200, 400, 300}};

private:
    static QString entryPath(const DesktopEntry& entry)
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/applications/org.example.%1.desktop").arg(QLatin1String(entry.name));
    }

    void writeDesktopEntries()
    {
        for (const DesktopEntry& entry : entries) {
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
    ASSERT_TRUE(becomesActive(atlas)) << program.log().toStdString();
    EXPECT_TRUE(waitUntil([&] {
        return cardScreens() == std::vector {monitor1, monitor2};
    })) << "no candidate card on each monitor";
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

    press("ctrl+alt+super+a");
    ASSERT_TRUE(becomesActive(avenue)) << program.log().toStdString();
    const QPoint centre = outerFrame(avenue.window()).center();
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
