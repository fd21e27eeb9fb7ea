/*
 * Checks with real windows that running applications are listed front to back with the right name,
 * entry, process and frame, and that activating one brings it to the front. SetUp() writes three
 * desktop entries, and each TestApp gets an instance name equal to the StartupWMClass of its
 * entry, which ties the window to it. The provider and the activator share one ClientWindowCache.
 * Their results are compared with what EwmhActivation and outerFrame() read from the X server.
 */
#include "support/DesktopTest.h"
#include "support/TestApp.h"

#include "Platform/Ewmh/EwmhActivation.h"
#include "Services/Accessibility/SystemAppActivator.h"
#include "Services/AppFinder/SystemAppCandidateProvider.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using namespace lumaro;

class SystemAppCandidateProviderDesktopTest : public MonitorsDesktopTest {
protected:
    void SetUp() override
    {
        MonitorsDesktopTest::SetUp();
        if (IsSkipped())
            return;
        for (const auto& [instance, name] :
            {std::pair {"atlas", "Atlas"}, {"avenue", "Avenue"}, {"beacon", "Beacon"}}) {
            // "Atlas" gives org.example.Atlas.desktop with StartupWMClass=atlas. The file name
            // comes back later as the candidate's bundleIdentifier. Each file is closed at the end
            // of its round, so its text is on disk before a test reads it.
            QFile file(
                applications.filePath(QStringLiteral("org.example.%1.desktop").arg(QLatin1String(name))));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nStartupWMClass=%2\n")
                           .arg(QLatin1String(name), QLatin1String(instance))
                           .toUtf8());
        }
    }

    bool start(TestApp& app, const char* instance)
    {
        app.setInstanceName(QString::fromLatin1(instance));
        return app.start();
    }

    // The window's outer frame (decorations included) in desktop coordinates, from the X server's own
    // answers: the main display is 1080 pixels high.
    std::optional<Rect> outerFrame(xcb_window_t window)
    {
        const auto geometry
            = xcbReply(xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr));
        // A window manager may put the window inside a frame window, and xcb_get_geometry answers
        // relative to that parent. So only the size is taken from there, and the position is
        // translated to the root window.
        const auto origin = xcbReply(xcb_translate_coordinates_reply(
            connection(), xcb_translate_coordinates(connection(), window, root(), 0, 0), nullptr));
        const auto extents = xcbReply(xcb_get_property_reply(connection(),
            xcb_get_property(connection(), 0, window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
            nullptr));
        // Four 32-bit values make 16 bytes. A window without the property gives length 0 and so no
        // frame.
        if (!geometry || !origin || !extents || xcb_get_property_value_length(extents.get()) != 16)
            return std::nullopt;
        const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(extents.get()));
        const double left = sides[0], right = sides[1], top = sides[2], bottom = sides[3];
        const double height = geometry->height + top + bottom;
        // X counts y downwards from the top, Rect upwards from the bottom. A 500x400 window at
        // (100, 150) with extents 1, 1, 20 and 5 has an outer height of 425 and its top at 130, so
        // y is 1080 - (130 + 425) = 525, x is 99 and the width 502.
        return Rect(origin->dst_x - left, 1080 - (origin->dst_y - top + height),
            geometry->width + left + right, height);
    }

    QTemporaryDir applications;
};

TEST_F(SystemAppCandidateProviderDesktopTest, ListsTheApplicationsFrontToBackAndActivatesOneInTheBackground)
{
    TestApp atlas(QStringLiteral("Atlas"), {100, 150, 500, 400});
    TestApp avenue(QStringLiteral("Avenue"), {400, 300, 600, 450});
    TestApp beacon(QStringLiteral("Beacon"), {2100, 200, 400, 300});
    ASSERT_TRUE(start(atlas, "atlas"));
    ASSERT_TRUE(start(avenue, "avenue"));
    ASSERT_TRUE(start(beacon, "beacon"));
    EwmhActivation activation(x11());
    // The last one started should be in front. The wait lets the window manager finish, so that
    // the list is not read while the order still changes.
    ASSERT_TRUE(activation.waitForActiveWindow(std::vector {beacon.window()}, stateTimeout));

    ClientWindowCache windows(X11Connection::open());
    SystemAppCandidateProvider provider(std::int32_t(QCoreApplication::applicationPid()), x11(), windows,
        DesktopEntryCatalog({applications.path()}, QLocale::c()));
    const auto candidates = provider.candidates();

    ASSERT_EQ(candidates.size(), 3u);
    const TestApp* expected[] = {&beacon, &avenue, &atlas};
    const char* names[] = {"Beacon", "Avenue", "Atlas"};
    for (std::size_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(names[index]);
        const AppCandidate& candidate = candidates[index];
        EXPECT_EQ(candidate.appName, QLatin1String(names[index]));
        EXPECT_EQ(candidate.bundleIdentifier,
            QStringLiteral("org.example.%1.desktop").arg(QLatin1String(names[index])));
        EXPECT_EQ(candidate.processIdentifier, expected[index]->processIdentifier());
        EXPECT_EQ(candidate.isFrontmost, index == 0);
        EXPECT_EQ(candidate.visibleWindowFrame, outerFrame(expected[index]->window()));
    }
    // A smaller windowOrder is nearer to the front.
    EXPECT_LT(candidates[1].windowOrder, candidates[2].windowOrder);

    SystemAppActivator activator(X11Connection::open(), windows, [] { return XCB_CURRENT_TIME; });
    ASSERT_TRUE(activator.activate(atlas.processIdentifier()));
    // Read at once: when activate() returns true, the window must already be active.
    EXPECT_EQ(activation.activeWindow(), atlas.window());
    const auto afterwards = provider.candidates();
    ASSERT_FALSE(afterwards.empty());
    EXPECT_EQ(afterwards.front().processIdentifier, atlas.processIdentifier());
    EXPECT_TRUE(afterwards.front().isFrontmost);
}

TEST_F(
    SystemAppCandidateProviderDesktopTest, AProcessWithOnlyAMinimizedWindowIsOfferedWithoutAFrameAndUnhidden)
{
    TestApp atlas(QStringLiteral("Atlas"), {100, 150, 500, 400}, true);
    TestApp beacon(QStringLiteral("Beacon"), {2100, 200, 400, 300});
    ASSERT_TRUE(start(atlas, "atlas"));
    ASSERT_TRUE(start(beacon, "beacon"));

    ClientWindowCache windows(X11Connection::open());
    SystemAppCandidateProvider provider(std::int32_t(QCoreApplication::applicationPid()), x11(), windows,
        DesktopEntryCatalog({applications.path()}, QLocale::c()));
    const auto candidates = provider.candidates();
    const auto found
        = std::ranges::find(candidates, atlas.processIdentifier(), &AppCandidate::processIdentifier);
    ASSERT_NE(found, candidates.end());
    // The list still holds the application although it has no window to show, but behind the
    // others.
    EXPECT_EQ(found, candidates.end() - 1) << "after every application with a window";
    EXPECT_FALSE(found->visibleWindowFrame);

    SystemAppActivator activator(X11Connection::open(), windows, [] { return XCB_CURRENT_TIME; });
    ASSERT_TRUE(activator.activate(atlas.processIdentifier()));
    const auto restored = provider.candidates();
    ASSERT_FALSE(restored.empty());
    EXPECT_EQ(restored.front().processIdentifier, atlas.processIdentifier());
    // Activation has to restore the minimized window as well, so the candidate now has a frame.
    EXPECT_TRUE(restored.front().visibleWindowFrame);
}
