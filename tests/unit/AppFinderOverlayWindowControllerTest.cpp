/*
 * Drives the overlay controller through fakes that log what happens to each numbered panel, with
 * time moved by hand. Showing the same letter and candidates again reuses the open panels, while a
 * new letter or a changed list replaces them. The panels fade 1500 ms after the latest show.
 * Appearance and screens reach the controller through callbacks, so a test can change them between
 * two calls.
 */
#include "Services/AppFinder/AppFinderOverlayWindowController.h"

#include "fakes/FakeAppFinderOverlayWindowFactory.h"
#include "fakes/ManualScheduler.h"

#include <gtest/gtest.h>

using namespace lumaro;
using namespace lumaro::testing;
using namespace std::chrono_literals;
using Log = std::vector<std::string>;

namespace {

AppCandidate candidate(int processIdentifier, const QString& name)
{
    AppCandidate result;
    result.appName = name;
    result.bundleIdentifier = QStringLiteral("org.example.") + name;
    result.processIdentifier = processIdentifier;
    return result;
}

std::vector<AppCandidate> candidates(int count)
{
    std::vector<AppCandidate> result;
    for (int index = 0; index < count; ++index) {
        // Index 3 becomes App3 with process identifier 103 and icon3, so a row copied from the
        // wrong candidate fails the comparison.
        result.push_back(candidate(100 + index, QStringLiteral("App%1").arg(index)));
        result.back().iconName = QStringLiteral("icon%1").arg(index);
    }
    return result;
}

const Rect mainScreen {0, 0, 1920, 1080};
const Rect sideScreen {1920, 56, 1280, 1024};

}  // namespace

class AppFinderOverlayWindowControllerTest : public ::testing::Test {
protected:
    AppFinderOverlayWindowController& controller()
    {
        // Built on first use. The callbacks read the fixture's fields when they are called, so a
        // later change to screens or appearance still reaches the controller.
        if (!m_controller)
            m_controller = std::make_unique<AppFinderOverlayWindowController>([this] { return appearance; },
                [this] {
                    ++screenReads;
                    return screens;
                },
                std::make_unique<FakeAppFinderOverlayWindowFactory>(record), 1500ms, scheduler);
        return *m_controller;
    }

    std::vector<Rect> screens {mainScreen, sideScreen};
    int screenReads = 0;
    AppearanceMode appearance = AppearanceMode::dark;
    FakeAppFinderOverlayWindowFactory::Record record;
    ManualScheduler scheduler;

private:
    // Declared last so that it is destroyed first: the controller was given callbacks into this
    // fixture, and also the scheduler and a factory that writes to the record.
    std::unique_ptr<AppFinderOverlayWindowController> m_controller;
};

TEST(AppFinderOverlayRows, KeepTheChoiceInTheFourthRowWhileTheListCanScroll)
{
    struct Case {
        int count;
        int selected;
        int firstRow;
        int rowCount;
    };
    // At most eight rows are visible. The first is the selection minus three, held between zero
    // and the count minus eight: with 12 candidates, selection 5 gives 2, selection 3 gives 0, and
    // selection 10 would give 7 but stops at 4. Lists of eight or fewer start at 0.
    const Case cases[] = {
        {12, 0, 0, 8},
        {12, 3, 0, 8},
        {12, 5, 2, 8},
        {12, 7, 4, 8},
        {12, 10, 4, 8},
        {12, 11, 4, 8},
        {5, 0, 0, 5},
        {5, 4, 0, 5},
        {8, 7, 0, 8},
        {9, 8, 1, 8},
        {1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " candidates, selection at " << c.selected);
        const auto list = candidates(c.count);
        const QString selectedID = list[std::size_t(c.selected)].id();
        const auto rows = AppFinderOverlayWindowController::rows(list, selectedID);
        ASSERT_EQ(int(rows.size()), c.rowCount);
        for (int row = 0; row < c.rowCount; ++row) {
            const AppCandidate& expected = list[std::size_t(c.firstRow + row)];
            EXPECT_EQ(rows[std::size_t(row)].id, expected.id());
            EXPECT_EQ(rows[std::size_t(row)].name, expected.appName);
            EXPECT_EQ(rows[std::size_t(row)].iconName, expected.iconName);
            // The row index is relative to the visible part: with 12 candidates and selection 5
            // the marked row is 3, since 2 + 3 is 5.
            EXPECT_EQ(rows[std::size_t(row)].isSelected, c.firstRow + row == c.selected);
        }
    }
}

TEST_F(AppFinderOverlayWindowControllerTest, ShowsOnePanelPerScreenWithTheLetterRowsFrameAndAppearance)
{
    const auto list = candidates(3);
    controller().show(u'A', list, list[1].id());

    ASSERT_EQ(record.made.size(), 2u);
    EXPECT_EQ(record.made[0].screenFrame, mainScreen);
    EXPECT_EQ(record.made[1].screenFrame, sideScreen);
    for (const auto& presentation : record.made) {
        EXPECT_EQ(presentation.initial, u'A');
        EXPECT_EQ(presentation.appearance, AppearanceMode::dark);
        EXPECT_EQ(presentation.candidates, AppFinderOverlayWindowController::rows(list, list[1].id()));
    }
    EXPECT_EQ(record.log, (Log {"show 1", "show 2"}));
}

TEST_F(AppFinderOverlayWindowControllerTest, StepsOfOneCycleRedrawTheSamePanelsAndRestartTheClose)
{
    const auto list = candidates(3);
    controller().show(u'A', list, list[0].id());
    // Stays short of the 1500 ms close, so the second show still meets open panels.
    scheduler.advance(1000ms);
    screens.push_back({-1280, 0, 1280, 1024});
    appearance = AppearanceMode::light;
    // The letter and the candidates are unchanged, so this is a step of the running cycle even
    // though the selection, the appearance and the screens differ.
    controller().show(u'A', list, list[1].id());

    EXPECT_EQ(record.made.size(), 2u);
    EXPECT_EQ(screenReads, 1) << "a screen attached during a cycle waits for the next list";
    EXPECT_EQ(record.log, (Log {"show 1", "show 2", "update 1", "update 2", "show 1", "show 2"}));
    EXPECT_TRUE(record.current[1].candidates[1].isSelected);
    EXPECT_EQ(record.current[1].appearance, AppearanceMode::light);

    // The clock now stands at 2000 ms. The first show's close was due at 1500, but the second show
    // moved it to 2500, which the last advance reaches.
    scheduler.advance(1000ms);
    EXPECT_EQ(record.log.size(), 6u) << "the close runs from the latest show";
    scheduler.advance(500ms);
    EXPECT_EQ(record.log,
        (Log {"show 1", "show 2", "update 1", "update 2", "show 1", "show 2", "fade 1", "fade 2"}));
}

TEST_F(AppFinderOverlayWindowControllerTest, ANewLetterOrListClosesTheOldPanelsAtOnceAndReadsTheScreensAgain)
{
    struct Case {
        const char* name;
        QChar initial;
        std::vector<AppCandidate> list;
    };
    const auto list = candidates(3);
    // Each list still holds the selected candidate. Without it the second show would close the
    // panels and open no new ones.
    const Case cases[] = {
        {"another letter", u'B', list},
        {"a candidate quit", u'A', {list[0], list[1]}},
        {"the same candidates in another order", u'A', {list[1], list[0], list[2]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round needs an empty record, because the expected log counts panels from 1.
        record = {};
        screenReads = 0;
        // A local controller takes the place of the fixture's, so that each case starts with no
        // panels open.
        AppFinderOverlayWindowController controller([] { return AppearanceMode::system; },
            [this] {
                ++screenReads;
                return screens;
            },
            std::make_unique<FakeAppFinderOverlayWindowFactory>(record), 1500ms, scheduler);
        controller.show(u'A', list, list[0].id());
        controller.show(c.initial, c.list, list[0].id());

        EXPECT_EQ(screenReads, 2);
        EXPECT_EQ(record.made.size(), 4u);
        EXPECT_EQ(record.log, (Log {"show 1", "show 2", "close 1", "close 2", "show 3", "show 4"}));
        // The scheduler and the record outlive this controller, so its panels are dismissed before
        // the round ends.
        controller.dismiss(false);
    }
}

TEST_F(AppFinderOverlayWindowControllerTest, ClosesInsteadOfShowingWithoutTheSelectionOrAScreen)
{
    const auto list = candidates(3);
    controller().show(u'A', list, list[0].id());
    // An id that matches no candidate leaves nothing to mark, so the open panels fade and no timed
    // close stays pending.
    controller().show(u'A', list, QStringLiteral("org.example.Gone:1"));
    EXPECT_EQ(record.log, (Log {"show 1", "show 2", "fade 1", "fade 2"}));
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    // The fade ended the cycle, so this show asks for the screens again, gets none, makes no panel
    // and starts no timer.
    screens.clear();
    controller().show(u'A', list, list[0].id());
    EXPECT_EQ(record.made.size(), 2u);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(AppFinderOverlayWindowControllerTest, AfterACloseTheNextShowMakesNewPanelsFromFreshScreens)
{
    const auto list = candidates(2);
    controller().show(u'A', list, list[0].id());
    // Runs up to the timed close. The next show has the same letter and list, so the new panel is
    // due to the close and not to a change of candidates.
    scheduler.advance(1500ms);
    screens = {sideScreen};
    controller().show(u'A', list, list[1].id());

    ASSERT_EQ(record.made.size(), 3u);
    EXPECT_EQ(record.made[2].screenFrame, sideScreen);
    EXPECT_EQ(record.log, (Log {"show 1", "show 2", "fade 1", "fade 2", "show 3"}));
}
