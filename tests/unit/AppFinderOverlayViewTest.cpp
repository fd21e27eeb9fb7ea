/*
 * Checks the overlay view without showing it. Each test builds a presentation from a screen
 * rectangle and candidate rows, hands it to the view with a colour scheme, and reads back
 * geometry, accessible text or rendered pixels. The shared rows mix a plain name, a selected name
 * with markup and a percent sign, and a name of 300 letters.
 */
#include "Views/AppFinder/AppFinderOverlayView.h"

#include "Platform/Localizer.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace lumaro;

namespace {

AppFinderOverlayPresentation presentation(Rect screen, std::vector<AppFinderOverlayCandidate> rows)
{
    return {u'A', std::move(rows), screen, AppearanceMode::dark};
}

const std::vector<AppFinderOverlayCandidate> threeRows {
    {QStringLiteral("a:1"), QStringLiteral("Atlas"), false},
    {QStringLiteral("b:2"), QStringLiteral("Avenue <b>%@</b>"), true},
    {QStringLiteral("c:3"), QString(300, QLatin1Char('W')), false}};

}  // namespace

TEST(AppFinderOverlayViewTest, TheCardIsCentredOnEveryScreenAndAlways320Wide)
{
    const Localizer localizer {QLocale(QLocale::English)};
    for (const Rect& screen : {Rect(0, 0, 1920, 1080), Rect(1920, 56, 1280, 1024)}) {
        AppFinderOverlayView view(presentation(screen, threeRows), ColorScheme::light, true, localizer);
        EXPECT_EQ(view.size(), QSize(int(screen.w), int(screen.h)));
        const QRect card = view.cardGeometry();
        EXPECT_EQ(card.width(), AppFinderOverlayView::cardWidth) << "a long name never widens the card";
        // QRect::center() works from inclusive edges and rounds, hence the tolerance of one: a 320
        // wide card in a 1920 wide view runs from 800 to 1119, so its centre is 959 and not 960.
        EXPECT_LE(std::abs(card.center().x() - view.width() / 2), 1);
        EXPECT_LE(std::abs(card.center().y() - view.height() / 2), 1);
        EXPECT_EQ(view.opaqueShape().boundingRect(), card);
    }
}

TEST(AppFinderOverlayViewTest, MoreRowsMakeATallerCardAndTheAccessibleTextNamesTheChoiceAsPlainText)
{
    const Localizer localizer {QLocale(QLocale::English)};
    AppFinderOverlayView view(
        presentation({0, 0, 1920, 1080}, {threeRows[0]}), ColorScheme::dark, true, localizer);
    const int oneRow = view.cardGeometry().height();
    view.setPresentation(presentation({0, 0, 1920, 1080}, threeRows), ColorScheme::dark);
    // Each of the two extra rows adds 38 to the height, 76 together.
    EXPECT_EQ(view.cardGeometry().height(), oneRow + 2 * (30 + 8));
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Applications starting with A"));
    // arg() replaces %1 with the long name and leaves %@ alone, because a place marker needs a
    // digit.
    EXPECT_EQ(view.accessibleDescription(),
        QStringLiteral("Atlas, Avenue <b>%@</b>, %1 (selected: Avenue <b>%@</b>)")
            .arg(QString(300, QLatin1Char('W'))));
}

TEST(AppFinderOverlayViewTest, TheForcedSchemeDecidesTheCardsColours)
{
    const Localizer localizer {QLocale(QLocale::English)};
    const auto cardColour = [&](ColorScheme scheme) {
        // The presentation asks for dark in both calls, so a light card proves that the scheme
        // argument wins.
        AppFinderOverlayView view(presentation({0, 0, 800, 600}, threeRows), scheme, false, localizer);
        QImage image(view.size(), QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it is cleared before the view paints into it.
        image.fill(Qt::transparent);
        view.render(&image);
        // Inside the card, left of the letter, above the rows.
        return QColor(image.pixel(view.cardGeometry().topLeft() + QPoint(20, 10)));
    };
    EXPECT_LT(cardColour(ColorScheme::dark).lightness(), 80);
    EXPECT_GT(cardColour(ColorScheme::light).lightness(), 200);
}
