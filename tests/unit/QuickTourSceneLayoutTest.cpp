/*
 * Checks the geometry that QuickTourSceneLayout::of() computes from a step, a progress from 0
 * (start pose) to 1 (end pose) and a scene size. The expected frames are worked out by hand for a
 * wide and a small scene, listed as one Case per step and pose, and compared by expectCase(). Two
 * further tests cover scenes smaller than their margins and a progress halfway between the poses.
 */
#include "Views/SettingsWindow/Tour/LumaroQuickTourScene.h"

#include <gtest/gtest.h>

using namespace lumaro;

namespace {

using Step = LumaroQuickTourStep;

// The expected values are decimal fractions that doubles hold only approximately, so coordinates
// are compared within this margin and not exactly.
constexpr double tolerance = 1e-6;

void expectPoint(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

void expectRect(const QRectF& actual, const QRectF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

// One expected layout. The tables name the fields they set, and C++ requires those names in
// declaration order, so moving a field here breaks them. A field left out takes its default: full
// opacity and scale for the text window, and no pointer, arrow or calculator. An empty optional is
// itself an expectation, since expectCase() then requires that part to be absent.
struct Case {
    Step step;
    double progress;
    QRectF textEditFrame;
    double textEditOpacity = 1;
    double textEditScale = 1;
    std::optional<QPointF> pointer {};
    std::optional<double> arrowOpacity {};
    double screen1Activity;
    double screen2Activity;
    // None while the calculator is not in the scene.
    std::optional<QRectF> calculatorFrame {};
    std::optional<double> calculatorOpacity {};
};

// The ASSERT checks guard the indexing and dereferencing after them. When one fails it leaves only
// this function, so the caller's loop still goes on to the other cases; the trace names the step
// and progress that failed.
void expectCase(const Case& entry, QSizeF size)
{
    SCOPED_TRACE(std::to_string(rawValue(entry.step)) + " at " + std::to_string(entry.progress));
    const auto layout = QuickTourSceneLayout::of(entry.step, entry.progress, size);
    ASSERT_FALSE(layout.windows.empty());
    EXPECT_EQ(layout.windows[0].imageName, QStringLiteral("GuideTextEdit"));
    expectRect(layout.windows[0].frame, entry.textEditFrame);
    EXPECT_NEAR(layout.windows[0].opacity, entry.textEditOpacity, tolerance);
    EXPECT_NEAR(layout.windows[0].scale, entry.textEditScale, tolerance);
    // A case that sets calculatorFrame must set calculatorOpacity as well, because both are
    // dereferenced here. The windows come in a fixed order, text window first and calculator
    // second.
    if (entry.calculatorFrame) {
        ASSERT_EQ(layout.windows.size(), 2u);
        EXPECT_EQ(layout.windows[1].imageName, QStringLiteral("GuideCalculator"));
        expectRect(layout.windows[1].frame, *entry.calculatorFrame);
        EXPECT_NEAR(layout.windows[1].opacity, *entry.calculatorOpacity, tolerance);
    } else {
        EXPECT_EQ(layout.windows.size(), 1u);
    }
    ASSERT_EQ(layout.pointer.has_value(), entry.pointer.has_value());
    if (entry.pointer) {
        expectPoint(layout.pointer->position, *entry.pointer);
        // The ring's size and opacity depend on the pose alone, not on the step. The test for zero
        // tells just the two end poses apart, so a case with a progress in between would be held
        // to the end pose's ring.
        EXPECT_NEAR(layout.pointer->ringDiameter, entry.progress ? 34 : 14, tolerance);
        EXPECT_NEAR(layout.pointer->ringOpacity, entry.progress ? 0.12 : 0.86, tolerance);
    }
    ASSERT_EQ(layout.arrowOpacity.has_value(), entry.arrowOpacity.has_value());
    if (entry.arrowOpacity) {
        EXPECT_NEAR(*layout.arrowOpacity, *entry.arrowOpacity, tolerance);
    }
    EXPECT_EQ(layout.screen1Activity, entry.screen1Activity);
    EXPECT_EQ(layout.screen2Activity, entry.screen2Activity);
}

}  // namespace

// The tour's own size: the screens take half of what the margins leave and are 148 points high.
TEST(QuickTourSceneLayoutTest, WideSceneGeometryOfEveryStepInBothPoses)
{
    // The margins take 12 points on each side and 18 between the screens, so each screen is (720 -
    // 42) / 2 = 339 wide and the right one starts at 12 + 339 + 18 = 369. Of the height, 32 points
    // are kept free; the remaining 164 are capped at 148. The gap point is the middle of the gap:
    // x = 351 + 9 = 360, y = 10 + 148 / 2 = 84.
    const QSizeF size(720, 196);
    const auto screens = QuickTourSceneLayout::of(Step::jumpCursor, 0, size);
    EXPECT_NEAR(screens.monitorWidth, 339, tolerance);
    EXPECT_NEAR(screens.monitorHeight, 148, tolerance);
    expectPoint(screens.leftOrigin, {12, 10});
    expectPoint(screens.rightOrigin, {369, 10});
    expectPoint(screens.gapPoint, {360, 84});

    // The standard frame starts at 16% and 24% of its screen and takes 68% of the width and 58% of
    // the height: x = 12 + 0.16 * 339 = 66.24, width = 0.68 * 339 = 230.52, height = 0.58 * 148 =
    // 85.84. On the second screen it lies 339 + 18 = 357 points further right.
    const QRectF onScreen1(66.24, 45.52, 230.52, 85.84);
    const QRectF onScreen2(423.24, 45.52, 230.52, 85.84);
    // Starts at the middle of the right screen, 369 + 169.5 = 538.5, and is 44% of the screen
    // wide. Its vertical insets are fixed: it begins 20 points below the screen's top and is 34
    // points lower than the screen, 148 - 34 = 114.
    const QRectF rightHalf(538.5, 30, 149.16, 114);
    // The height comes first, 0.66 * 148 = 97.68, and the width follows from it as 0.56 * 97.68 =
    // 54.7008, so the calculator keeps its shape on any screen size.
    const QRectF calculator(565.62, 41.08, 54.7008, 97.68);

    // In jumpCursor the pointer sits at fractions of a screen, for example x = 12 + 0.38 * 339 =
    // 140.82. In the last two steps it goes with the text window: 8 points below its center in
    // moveWindow (88.44 + 8 = 96.44) and exactly at its center in finish. finish starts with the
    // window frame that moveWindow ends with.
    const Case cases[] = {
        {.step = Step::jumpCursor,
            .progress = 0,
            .textEditFrame = onScreen1,
            .pointer = QPointF(140.82, 92.88),
            .arrowOpacity = 1,
            .screen1Activity = 1,
            .screen2Activity = 0,
            .calculatorFrame = calculator,
            .calculatorOpacity = 1},
        {.step = Step::jumpCursor,
            .progress = 1,
            .textEditFrame = onScreen1,
            .pointer = QPointF(592.74, 91.4),
            .arrowOpacity = 1,
            .screen1Activity = 0,
            .screen2Activity = 1,
            .calculatorFrame = calculator,
            .calculatorOpacity = 1},
        {.step = Step::findApp,
            .progress = 0,
            .textEditFrame = onScreen1,
            .textEditOpacity = 0.52,
            .textEditScale = 0.96,
            .screen1Activity = 1,
            .screen2Activity = 0,
            .calculatorFrame = calculator,
            .calculatorOpacity = 0.58},
        {.step = Step::findApp,
            .progress = 1,
            .textEditFrame = onScreen1,
            .screen1Activity = 1,
            .screen2Activity = 0,
            .calculatorFrame = calculator,
            .calculatorOpacity = 0.58},
        {.step = Step::moveWindow,
            .progress = 0,
            .textEditFrame = onScreen1,
            .pointer = QPointF(181.5, 96.44),
            .arrowOpacity = 1,
            .screen1Activity = 0,
            .screen2Activity = 1},
        {.step = Step::moveWindow,
            .progress = 1,
            .textEditFrame = onScreen2,
            .pointer = QPointF(538.5, 96.44),
            .arrowOpacity = 0,
            .screen1Activity = 0,
            .screen2Activity = 1},
        {.step = Step::finish,
            .progress = 0,
            .textEditFrame = onScreen2,
            .pointer = QPointF(538.5, 88.44),
            .screen1Activity = 0,
            .screen2Activity = 1},
        {.step = Step::finish,
            .progress = 1,
            .textEditFrame = rightHalf,
            .pointer = QPointF(613.08, 87),
            .screen1Activity = 0,
            .screen2Activity = 1},
    };
    for (const Case& entry : cases)
        expectCase(entry, size);

    // The panel is centered on the first screen in both poses; only its selection changes, and it
    // equals the progress. Its width is capped at 238, as 92% of the 339 point screen would be
    // 311.88.
    for (double progress : {0.0, 1.0}) {
        const auto findApp = QuickTourSceneLayout::of(Step::findApp, progress, size);
        ASSERT_TRUE(findApp.appFinderPanel);
        expectPoint(findApp.appFinderPanel->center, {181.5, 84});
        EXPECT_NEAR(findApp.appFinderPanel->width, 238, tolerance);
        EXPECT_EQ(findApp.appFinderPanel->selection, progress);
    }
}

// A small, low scene: screens lower than 148 points, and a standard frame held to 1.52 : 1.
TEST(QuickTourSceneLayoutTest, SmallSceneGeometryOfEveryStepInBothPoses)
{
    // Here the height is (150 - 32) = 118, below the cap, and each screen is (300 - 42) / 2 = 129
    // wide.
    const QSizeF size(300, 150);
    const auto screens = QuickTourSceneLayout::of(Step::jumpCursor, 0, size);
    EXPECT_NEAR(screens.monitorWidth, 129, tolerance);
    EXPECT_NEAR(screens.monitorHeight, 118, tolerance);
    expectPoint(screens.rightOrigin, {159, 10});
    expectPoint(screens.gapPoint, {150, 69});

    // 58% of the screen height would be 68.44, which makes the 87.72 wide frame narrower than 1.52
    // : 1, so the height drops to 87.72 / 1.52, about 57.71. In the wide scene the same limit is
    // 151.66 and has no effect.
    const double height = 87.72 / 1.52;
    const QRectF onScreen1(32.64, 38.32, 87.72, height);
    const QRectF onScreen2(179.64, 38.32, 87.72, height);
    const QRectF rightHalf(223.5, 30, 56.76, 84);
    const QRectF calculator(233.82, 34.78, 0.56 * 77.88, 77.88);
    const QPointF center1 = onScreen1.center();
    const QPointF center2 = onScreen2.center();

    const Case cases[] = {
        {.step = Step::jumpCursor,
            .progress = 0,
            .textEditFrame = onScreen1,
            .pointer = QPointF(61.02, 76.08),
            .arrowOpacity = 1,
            .screen1Activity = 1,
            .screen2Activity = 0,
            .calculatorFrame = calculator,
            .calculatorOpacity = 1},
        {.step = Step::jumpCursor,
            .progress = 1,
            .textEditFrame = onScreen1,
            .pointer = QPointF(244.14, 74.9),
            .arrowOpacity = 1,
            .screen1Activity = 0,
            .screen2Activity = 1,
            .calculatorFrame = calculator,
            .calculatorOpacity = 1},
        {.step = Step::findApp,
            .progress = 0,
            .textEditFrame = onScreen1,
            .textEditOpacity = 0.52,
            .textEditScale = 0.96,
            .screen1Activity = 1,
            .screen2Activity = 0,
            .calculatorFrame = calculator,
            .calculatorOpacity = 0.58},
        {.step = Step::findApp,
            .progress = 1,
            .textEditFrame = onScreen1,
            .screen1Activity = 1,
            .screen2Activity = 0,
            .calculatorFrame = calculator,
            .calculatorOpacity = 0.58},
        {.step = Step::moveWindow,
            .progress = 0,
            .textEditFrame = onScreen1,
            .pointer = center1 + QPointF(0, 8),
            .arrowOpacity = 1,
            .screen1Activity = 0,
            .screen2Activity = 1},
        {.step = Step::moveWindow,
            .progress = 1,
            .textEditFrame = onScreen2,
            .pointer = center2 + QPointF(0, 8),
            .arrowOpacity = 0,
            .screen1Activity = 0,
            .screen2Activity = 1},
        {.step = Step::finish,
            .progress = 0,
            .textEditFrame = onScreen2,
            .pointer = center2,
            .screen1Activity = 0,
            .screen2Activity = 1},
        {.step = Step::finish,
            .progress = 1,
            .textEditFrame = rightHalf,
            .pointer = rightHalf.center(),
            .screen1Activity = 0,
            .screen2Activity = 1},
    };
    for (const Case& entry : cases)
        expectCase(entry, size);
    // 92% of the screen is 118.68, below the 238 point cap, so here the panel's width follows the
    // screen.
    EXPECT_NEAR(
        QuickTourSceneLayout::of(Step::findApp, 0, size).appFinderPanel->width, 0.92 * 129, tolerance);
}

TEST(QuickTourSceneLayoutTest, ASceneTooSmallForItsMarginsHasEmptyScreensNotNegativeOnes)
{
    // The margins need 42 points across and 32 down. The first two sizes lack both; 41 x 200 is
    // one point too narrow and 400 x 31 one point too low, so each dimension is also tried alone.
    // Without a floor at zero, a width of 41 would give screens of -0.5.
    for (const QSizeF size : {QSizeF(20, 10), QSizeF(0, 0), QSizeF(41, 200), QSizeF(400, 31)}) {
        for (Step step : allQuickTourSteps) {
            for (double progress : {0.0, 1.0}) {
                const auto layout = QuickTourSceneLayout::of(step, progress, size);
                EXPECT_GE(layout.monitorWidth, 0);
                EXPECT_GE(layout.monitorHeight, 0);
                for (const auto& window : layout.windows) {
                    EXPECT_GE(window.frame.width(), 0);
                    EXPECT_GE(window.frame.height(), 0);
                }
            }
        }
    }
}

TEST(QuickTourSceneLayoutTest, BetweenThePosesValuesLieOnTheWay)
{
    // Halfway, each value is the plain mean of its two poses: x = (66.24 + 423.24) / 2 = 244.74,
    // the arrow fades from 1 to 0 through 0.5, and the ring grows from 14 to 34 through 24.
    const auto layout = QuickTourSceneLayout::of(Step::moveWindow, 0.5, QSizeF(720, 196));
    expectRect(layout.windows[0].frame, QRectF((66.24 + 423.24) / 2, 45.52, 230.52, 85.84));
    EXPECT_NEAR(*layout.arrowOpacity, 0.5, tolerance);
    EXPECT_NEAR(layout.pointer->ringDiameter, 24, tolerance);
}
