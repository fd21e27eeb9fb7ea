#include "Views/Shell/SceneColorScheme.h"

#include "Settings/SettingsStore.h"
#include "fakes/FakeUserDefaults.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

using namespace lumaro;

TEST(SceneColorSchemeTest, TheAppearanceSettingForcesASchemeAndSystemFollowsTheDesktop)
{
    const struct {
        AppearanceMode appearance;
        ColorScheme desktop;
        ColorScheme expected;
    } cases[] = {
        {AppearanceMode::system, ColorScheme::light, ColorScheme::light},
        {AppearanceMode::system, ColorScheme::dark, ColorScheme::dark},
        {AppearanceMode::light, ColorScheme::light, ColorScheme::light},
        {AppearanceMode::light, ColorScheme::dark, ColorScheme::light},
        {AppearanceMode::dark, ColorScheme::light, ColorScheme::dark},
        {AppearanceMode::dark, ColorScheme::dark, ColorScheme::dark},
    };
    // The table holds every pairing of setting and desktop. The expected scheme changes with the
    // desktop only in the two system rows.
    for (const auto& entry : cases) {
        SCOPED_TRACE(rawValue(entry.appearance).toStdString());
        EXPECT_EQ(SceneColorScheme::resolve(entry.appearance, entry.desktop), entry.expected);
    }
}

TEST(SceneColorSchemeTest, PalettesReadLightOnDarkAndDarkOnLight)
{
    const QPalette light = SceneColorScheme::palette(ColorScheme::light);
    const QPalette dark = SceneColorScheme::palette(ColorScheme::dark);
    EXPECT_GT(light.color(QPalette::Window).lightness(), light.color(QPalette::WindowText).lightness());
    EXPECT_LT(dark.color(QPalette::Window).lightness(), dark.color(QPalette::WindowText).lightness());
    for (const QPalette* palette : {&light, &dark}) {
        // Disabled text stays apart from both the background and the enabled text.
        const int window = palette->color(QPalette::Window).lightness();
        const int disabled = palette->color(QPalette::Disabled, QPalette::WindowText).lightness();
        const int enabled = palette->color(QPalette::Active, QPalette::WindowText).lightness();
        // Lightness runs from 0 to 255, and disabled text must lie between the other two with room
        // on both sides. With a window at 240 and enabled text at 20, for example, values from 61
        // to 179 would pass.
        EXPECT_GT(std::abs(disabled - window), 60);
        EXPECT_GT(std::abs(disabled - enabled), 40);
    }
}

// The order of the members matters: scheme is built from the store and reads desktop through its
// callback, so both are declared before it and destroyed after it. Assigning desktop alone
// notifies nobody; a test has to call desktopColorSchemeChanged() afterwards.
class SceneColorSchemeFollowTest : public ::testing::Test {
protected:
    lumaro::testing::FakeUserDefaults defaults;
    SettingsStore store {defaults};
    ColorScheme desktop = ColorScheme::light;
    SceneColorScheme scheme {store, [this] { return desktop; }};
    QWidget window;
};

TEST_F(SceneColorSchemeFollowTest, FollowedWindowsTakeEveryChangeAtOnce)
{
    QSignalSpy changed(&scheme, &SceneColorScheme::changed);
    scheme.follow(&window);
    EXPECT_EQ(window.palette().color(QPalette::Window),
        SceneColorScheme::palette(ColorScheme::light).color(QPalette::Window));

    store.setAppearance(AppearanceMode::dark);
    EXPECT_EQ(scheme.colorScheme(), ColorScheme::dark);
    EXPECT_EQ(window.palette().color(QPalette::Window),
        SceneColorScheme::palette(ColorScheme::dark).color(QPalette::Window));

    // A forced scheme ignores the desktop.
    desktop = ColorScheme::light;
    scheme.desktopColorSchemeChanged();
    EXPECT_EQ(scheme.colorScheme(), ColorScheme::dark);

    // "system" follows the desktop again, and its later changes.
    store.setAppearance(AppearanceMode::system);
    EXPECT_EQ(scheme.colorScheme(), ColorScheme::light);
    desktop = ColorScheme::dark;
    scheme.desktopColorSchemeChanged();
    EXPECT_EQ(scheme.colorScheme(), ColorScheme::dark);
    EXPECT_EQ(window.palette().color(QPalette::Window),
        SceneColorScheme::palette(ColorScheme::dark).color(QPalette::Window));
    // One signal each for the switch to dark, the return to system and the desktop turning dark.
    // Neither follow() nor the desktop report under the forced scheme counts, since the scheme
    // stayed the same.
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(SceneColorSchemeFollowTest, AWindowThatIsGoneIsLeftAlone)
{
    auto* gone = new QWidget;
    scheme.follow(gone);
    delete gone;
    // The change comes after the deletion, so the scheme would write to a destroyed widget if it
    // still held on to it.
    store.setAppearance(AppearanceMode::dark);
    EXPECT_EQ(scheme.colorScheme(), ColorScheme::dark);
}

TEST_F(SceneColorSchemeFollowTest, PopUpsOfAFollowedWindowShowInItsSchemeEachTime)
{
    auto* picker = new QComboBox(&window);
    picker->addItems({QStringLiteral("Light"), QStringLiteral("Dark")});
    auto* field = new QLineEdit(&window);
    scheme.follow(&window);
    window.show();
    QWidget elsewhere;
    const QColor appBase = QApplication::palette().color(QPalette::Base);
    const auto base = [](const QWidget* widget) { return widget->palette().color(QPalette::Base); };
    // The same picker is opened in every round, so a palette left over from the round before would
    // show up. Going back to dark checks the change in both directions.
    for (ColorScheme shown : {ColorScheme::dark, ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE(shown == ColorScheme::dark ? "dark" : "light");
        store.setAppearance(shown == ColorScheme::dark ? AppearanceMode::dark : AppearanceMode::light);
        const QColor expected = SceneColorScheme::palette(shown).color(QPalette::Base);
        picker->showPopup();
        // The list itself, whose items are drawn with its own palette.
        EXPECT_EQ(base(picker->view()), expected);
        EXPECT_EQ(base(picker->view()->window()), expected);
        picker->hidePopup();
        // Created after follow() and anew in each round, so the scheme has to reach pop-ups that
        // did not exist when the window was followed. It belongs to the window through its parent,
        // the field.
        QMenu menu(field);
        menu.addAction(QStringLiteral("Copy"));
        menu.popup(QPoint(0, 0));
        EXPECT_EQ(base(&menu), expected);
        menu.hide();
    }
    // A pop-up of a window the scheme does not follow keeps the application's palette.
    QMenu other(&elsewhere);
    // The scheme is dark at this point, while the menu's parent window was never passed to
    // follow().
    other.popup(QPoint(0, 0));
    EXPECT_EQ(base(&other), appBase);
}
