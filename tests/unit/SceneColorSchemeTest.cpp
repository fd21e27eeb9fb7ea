#include "Views/Shell/SceneColorScheme.h"

#include "Settings/SettingsStore.h"
#include "fakes/FakeUserDefaults.h"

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
        EXPECT_GT(std::abs(disabled - window), 60);
        EXPECT_GT(std::abs(disabled - enabled), 40);
    }
}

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
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(SceneColorSchemeFollowTest, AWindowThatIsGoneIsLeftAlone)
{
    auto* gone = new QWidget;
    scheme.follow(gone);
    delete gone;
    store.setAppearance(AppearanceMode::dark);
    EXPECT_EQ(scheme.colorScheme(), ColorScheme::dark);
}
