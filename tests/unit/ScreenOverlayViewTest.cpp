/*
 * Draws ScreenOverlayView into images and examines its opaque region and accessible name for the
 * three kinds of content: a screen badge, a window move status and a cursor locator. Each test
 * wraps one content in a presentation, builds a view on a hand-driven clock and samples a few
 * fixed points where the card or the cursor ring should be. Moving the clock forward shows the
 * fade and the pulse without waiting for them. The panel's title depends on the content alone and
 * is checked without a view.
 */
#include "Views/Overlays/ScreenOverlayView.h"

#include "Platform/Localizer.h"
#include "Views/Overlays/OverlayPanel.h"
#include "fakes/ManualAnimationClock.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace lumaro;
using namespace std::chrono_literals;

namespace {

// A 600 × 400 display; the card's centre is the view's centre.
constexpr QPoint cardCentre {300, 200};
// The same position as the default cursor of presentation(). The two have to change together, or
// the ring samples miss the ring.
constexpr QPoint ringCentre {100, 80};
// On the resting ring: 0.65 of its 21-point radius to the right of the centre.
constexpr QPoint restingRing {ringCentre.x() + 14, ringCentre.y()};

// The 600 × 400 frame is what puts the card's centre at (300, 200). Passing nullopt as the cursor
// gives a presentation without a ring.
OverlayPresentation presentation(
    OverlayPresentationContent content, std::optional<Point> cursor = Point {100, 80})
{
    return {1, {0, 0, 600, 400}, AppearanceMode::light, cursor, std::move(content)};
}

const ScreenIdentityContent badge {3, QStringLiteral("Studio Display"), QStringLiteral("5120 × 2880")};
const QString movedEditor = QStringLiteral("Moved Editor to Screen 2");
const QString noActiveApp = QStringLiteral("No active app to move");

}  // namespace

class ScreenOverlayViewTest : public ::testing::Test {
protected:
    // The clock is started here, so that the moments given to renderAt() count from the start of
    // the view's animation.
    std::unique_ptr<ScreenOverlayView> makeView(
        const OverlayPresentation& shown, bool reduceMotion, bool translucent = true)
    {
        auto view = std::make_unique<ScreenOverlayView>(
            shown, ColorScheme::light, reduceMotion, translucent, localizer, clock);
        clock.start();
        return view;
    }

    // The moment is a point on the clock, not a step: asking for 0 ms and then 2000 ms advances by
    // 0 and then by 2000. Moments should therefore not go backwards for one view.
    QImage renderAt(ScreenOverlayView& view, std::chrono::milliseconds moment)
    {
        clock.advance(moment - clock.elapsed());
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Leaving out the window background flag keeps untouched pixels transparent, so an alpha
        // above zero means that the view painted there.
        view.render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    }

    Localizer localizer {QLocale(QLocale::English)};
    ManualAnimationClock clock;
};

TEST_F(ScreenOverlayViewTest, CardsFadeInAndTheRingPulsesAwayUnlessMotionIsReduced)
{
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "full motion");
        const auto view = makeView(presentation(badge), reduceMotion);
        // At the first moment a card with full motion is still invisible, while with reduced
        // motion it is there at once. The comparison with reduceMotion covers both passes of the
        // loop.
        EXPECT_EQ(qAlpha(renderAt(*view, 0ms).pixel(cardCentre)) > 0, reduceMotion);
        EXPECT_EQ(view->isAnimating(), !reduceMotion);

        const QImage settled = renderAt(*view, 2000ms);
        EXPECT_EQ(qAlpha(settled.pixel(cardCentre)), 255);
        EXPECT_GT(qAlpha(settled.pixel(ringCentre)), 0) << "the dot stays";
        // With full motion the ring has gone by now and just the dot remains; with reduced motion
        // the ring stays at its resting size.
        EXPECT_EQ(qAlpha(settled.pixel(restingRing)) > 0, reduceMotion);
        EXPECT_FALSE(view->isAnimating());
    }
}

TEST_F(ScreenOverlayViewTest, CursorLocatorWithoutAPositionDrawsNothing)
{
    for (const bool translucent : {true, false}) {
        SCOPED_TRACE(translucent ? "translucent" : "opaque");
        const auto view = makeView(presentation(CursorLocatorContent {}, std::nullopt), false, translucent);
        EXPECT_TRUE(view->opaqueShape().isEmpty());
        // The opaque pass ends with the empty shape; the drawn image is compared in the
        // translucent pass.
        if (!translucent)
            continue;
        const QImage image = renderAt(*view, 100ms);
        QImage empty(image.size(), image.format());
        empty.fill(Qt::transparent);
        EXPECT_EQ(image, empty);
    }
}

// Without translucency the view's shape has to trace what is drawn, so the points inside the card
// and the ring belong to it and the far corner does not.
TEST_F(ScreenOverlayViewTest, WithoutTranslucencyOnlyTheCardAndTheRingAreShown)
{
    const auto view = makeView(presentation(WindowMoveStatusContent {movedEditor, true}), false, false);
    const QRegion shape = view->opaqueShape();
    EXPECT_TRUE(shape.contains(cardCentre));
    EXPECT_TRUE(shape.contains(ringCentre));
    EXPECT_TRUE(shape.contains(restingRing));
    EXPECT_FALSE(shape.contains(QPoint(5, 395)));
    // The card is 360 wide and at least 68 high, with rounded corners.
    EXPECT_EQ(shape.boundingRect().right(), 300 + 180 - 1);
    // The card's corner at (120, 166) is cut away by the rounding, while (128, 174), 8 points
    // further in both ways, is inside.
    EXPECT_FALSE(shape.contains(QPoint(300 - 180, 200 - 34)));
    EXPECT_TRUE(shape.contains(QPoint(300 - 180 + 8, 200 - 34 + 8)));

    // Called to move the clock and paint; the image itself is not needed. The shape shrinks as the
    // ring disappears.
    renderAt(*view, 2000ms);
    EXPECT_FALSE(view->opaqueShape().contains(restingRing)) << "the ring has pulsed away";
    EXPECT_TRUE(view->opaqueShape().contains(ringCentre));
}

TEST_F(ScreenOverlayViewTest, CardsAreAnnouncedAsOneElement)
{
    EXPECT_EQ(makeView(presentation(badge), false)->accessibleName(),
        QStringLiteral("Screen 3, Studio Display, 5120 × 2880"));
    EXPECT_EQ(makeView(presentation(WindowMoveStatusContent {noActiveApp, false}), false)->accessibleName(),
        QStringLiteral("No active app to move"));
}

// A window command's result is composed in English and shown as it is, whatever the overlays' language.
TEST_F(ScreenOverlayViewTest, TheStatusCardShowsTheResultAsItIs)
{
    const Localizer japanese {QLocale(QLocale::Japanese)};
    const ScreenOverlayView view(presentation(WindowMoveStatusContent {movedEditor, true}),
        ColorScheme::light, false, true, japanese, clock);
    EXPECT_EQ(view.accessibleName(), movedEditor);
}

// One view is filled with three presentations in turn, and every probe is checked each time. A
// card, ring or name left over from the previous content would show up as an unexpected true or a
// wrong name.
TEST_F(ScreenOverlayViewTest, AViewFilledAgainShowsOnlyTheNewPresentation)
{
    const auto view = makeView(presentation(badge), false, false);
    const WindowMoveStatusContent status {noActiveApp, false};
    constexpr QPoint otherRing {500, 300};
    // Card centre, card edge (a status card is wider than a badge), ring before and after.
    struct Case {
        OverlayPresentation shown;
        QString name {};
        bool cardCentre = false;
        bool statusEdge = false;
        bool ring = false;
        bool otherRing = false;
    };
    const Case cases[] = {
        {.shown = presentation(status, std::nullopt),
            .name = QStringLiteral("No active app to move"),
            .cardCentre = true,
            .statusEdge = true},
        {.shown = presentation(CursorLocatorContent {}, Point {500, 300}), .otherRing = true},
        {.shown = presentation(badge),
            .name = QStringLiteral("Screen 3, Studio Display, 5120 × 2880"),
            .cardCentre = true,
            .ring = true},
    };
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.name.toStdString());
        view->setPresentation(shown.shown, ColorScheme::light, false);
        EXPECT_EQ(view->accessibleName(), shown.name);
        const QRegion shape = view->opaqueShape();
        EXPECT_EQ(shape.contains(cardCentre), shown.cardCentre);
        // The point x = 130 lies inside a status card, which starts at 300 - 180 = 120, but
        // outside the narrower badge.
        EXPECT_EQ(shape.contains(QPoint(300 - 170, 200)), shown.statusEdge);
        EXPECT_EQ(shape.contains(ringCentre), shown.ring);
        EXPECT_EQ(shape.contains(otherRing), shown.otherRing);
    }
}

TEST(OverlayPanelTest, TitleNamesTheRequest)
{
    EXPECT_EQ(OverlayPanel::title(badge), QStringLiteral("Lumaro Screen 3 Overlay"));
    EXPECT_EQ(OverlayPanel::title(WindowMoveStatusContent {noActiveApp, true}),
        QStringLiteral("Lumaro Window Control"));
    EXPECT_EQ(OverlayPanel::title(CursorLocatorContent {}), QStringLiteral("Lumaro Find Cursor"));
}
