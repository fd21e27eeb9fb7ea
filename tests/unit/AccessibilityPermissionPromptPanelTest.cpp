/*
 * Checks where the permission prompt is placed and how a real panel answers keys and closes.
 * Placement goes through a static function fed with invented displays, so it needs no window. The
 * window tests build panels from the fixture's environment and follow the underlying widget
 * through a QPointer, which turns null when the widget is deleted and so still tells its fate
 * after the panel object is gone.
 */
#include "Views/Accessibility/AccessibilityPermissionPromptPanel.h"

#include "Platform/PrimaryScreenGeometry.h"

#include <QTest>

#include <gtest/gtest.h>

#include <limits>

using namespace lumaro;

namespace {

DisplayInfo display(Rect frame, bool isMain = false)
{
    DisplayInfo info;
    info.frame = frame;
    info.visibleFrame = frame;
    info.isMain = isMain;
    return info;
}

}  // namespace

TEST(AccessibilityPermissionPromptPanelTest, CentresOnTheFullFrameOfThePointersScreen)
{
    // A main display and a shorter one to its right, bottom edges 56 points apart.
    const DisplayInfo main = display({0, 0, 1920, 1080}, true);
    const DisplayInfo right = display({1920, 56, 1280, 1024});
    // The expected origins follow from a panel of 580 by 350: 1920 / 2 - 290 = 670 and 1080 / 2 -
    // 175 = 365. On the right display, 1920 + 1280 / 2 - 290 = 2270 and 56 + 1024 / 2 - 175 = 393.
    const Point onMain {670, 365};
    const Point onRight {2270, 393};
    // A NaN compares false with every number, so such a pointer lies on no display.
    const double nan = std::numeric_limits<double>::quiet_NaN();

    struct Case {
        const char* name;
        Point pointer;
        std::vector<DisplayInfo> displays;
        std::optional<Point> origin;
    };
    // A display owns its left edge but not its top one, which for the right display is at 56 +
    // 1024 = 1080, as y grows upwards. A pointer on no display falls back to the main one wherever
    // it stands in the list, and without a main display there is no origin.
    const Case cases[] = {
        {"on the main display", {100, 100}, {main, right}, onMain},
        {"on the second display", {3000, 900}, {main, right}, onRight},
        {"on the seam: the right display owns its left edge", {1920, 500}, {main, right}, onRight},
        {"just left of the seam", {1919.5, 500}, {main, right}, onMain},
        {"on the top edge of the second display: on no screen", {2000, 1080}, {main, right}, onMain},
        {"on no screen", {-50, -50}, {right, main}, onMain},
        {"pointer not readable", {nan, nan}, {main, right}, onMain},
        {"overlapping displays: the first in order", {100, 100}, {right, display({0, 0, 800, 600}), main},
            Point {110, 125}},
        {"on no screen and no main display", {-50, -50}, {right}, std::nullopt},
        {"no displays", {100, 100}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AccessibilityPermissionPromptPanel::originOnCursorScreen(c.pointer, c.displays), c.origin);
    }
}

// A real panel on the offscreen platform.
class AccessibilityPermissionPromptPanelWindowTest : public ::testing::Test {
protected:
    static Point pointer() { return {100, 100}; }
    static std::vector<DisplayInfo> noDisplays() { return {}; }

    // Members are initialised in this order, and panels is built from localizer, so localizer has
    // to come first.
    const Localizer localizer {QLocale(QStringLiteral("en_US"))};
    X11ApplicationWindows windows;
    const PanelEnvironment panels {localizer, &rootGeometryFromPrimaryScreen, [] { return false; },
        [] { return false; }, [] { return ColorScheme::light; }};
    const AccessibilityPermissionPromptEnvironment environment {&pointer, &noDisplays, {}};
};

TEST_F(AccessibilityPermissionPromptPanelWindowTest, EscapeCancelsAndReturnGrants)
{
    QStringList pressed;
    AccessibilityPermissionPromptPanel panel(
        AppearanceMode::light, [&] { pressed << "cancel"; }, [&] { pressed << "grant"; }, panels, environment,
        windows);
    panel.show();

    QTest::keyClick(panel.window()->focusWidget(), Qt::Key_Escape);
    // The callbacks only record, and the panel stays up after Escape, so one panel can take all
    // three keys.
    QTest::keyClick(panel.window()->focusWidget(), Qt::Key_Return);
    QTest::keyClick(panel.window()->focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(pressed, QStringList({"cancel", "grant", "grant"}));
}

TEST_F(AccessibilityPermissionPromptPanelWindowTest, APanelLetGoWhileFadingOutStaysUntilTheFadeEnds)
{
    auto panel = std::make_unique<AccessibilityPermissionPromptPanel>(
        AppearanceMode::dark, [] {}, [] {}, panels, environment, windows);
    panel->show();
    const QPointer<QWidget> window = panel->window();

    panel->dismiss(true);
    // Destroys the panel object in mid-fade; its window has to live on by itself.
    panel.reset();
    // Fatal on failure, because the next line dereferences the pointer.
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    // The wait runs the event loop, which the fade and the deletion after it depend on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
}

TEST_F(AccessibilityPermissionPromptPanelWindowTest, APanelClosedAtOnceLeavesAtOnce)
{
    auto panel = std::make_unique<AccessibilityPermissionPromptPanel>(
        AppearanceMode::dark, [] {}, [] {}, panels, environment, windows);
    panel->show();
    const QPointer<QWidget> window = panel->window();

    panel->dismiss(false);
    EXPECT_FALSE(window->isVisible());
    // Full opacity shows that the window was hidden directly and no fade had begun.
    EXPECT_EQ(window->windowOpacity(), 1.0);
    panel.reset();
    // The hidden window may be deleted a little later through the event loop, so this waits for it
    // instead of testing at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
}
