/*
 * Runs a ScreenManager against a fake screen provider and a real SettingsStore over fake defaults,
 * and checks how displays are ordered, numbered, edited and remembered. A test puts displays into
 * the provider and records into the store first, because building the manager already reads both
 * once. After that, refresh() or an edit recomputes the list, emits displaysChanged and writes the
 * record map when a record differs. The tests compare all three results: the manager's lists, the
 * stored records and the number of emissions and writes. Numbers, not display identifiers, are
 * what the manager's display() looks up.
 */
#include "Services/Displays/ScreenManager.h"

#include "Settings/SettingsStore.h"
#include "fakes/FakeScreenProvider.h"
#include "fakes/FakeUserDefaults.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace lumaro;
using lumaro::testing::FakeScreenProvider;
using lumaro::testing::FakeUserDefaults;

namespace screen_manager_test {

namespace {

// The visible frame equals the full frame, and no number, custom name or jump point is set here,
// so whatever a test later finds in those fields was put there by the manager or the stored
// records.
DisplayInfo makeDisplay(std::uint32_t id, Rect frame)
{
    DisplayInfo display;
    display.displayID = id;
    display.systemName = QStringLiteral("Display %1").arg(id);
    display.frame = frame;
    display.visibleFrame = frame;
    return display;
}

// A 100 x 100 display whose left edge is at x.
DisplayInfo displayAt(std::uint32_t id, double x)
{
    return makeDisplay(id, Rect(x, 0, 100, 100));
}

// The values follow the record's field order: identifier, custom name, number, managed flag,
// default jump point. A managed record may still come without a number, which one of the numbering
// cases relies on.
DisplayPreference managedRecord(std::uint32_t id, std::optional<int> number)
{
    return {id, std::nullopt, number, true, JumpPoint::screenCenter};
}

// Accepts a number even though the display is not managed, so a test can show that the flag
// outweighs a number left in the record.
DisplayPreference unmanagedRecord(std::uint32_t id, std::optional<int> number)
{
    return {id, std::nullopt, number, false, JumpPoint::screenCenter};
}

std::vector<std::uint32_t> idsOf(const std::vector<DisplayInfo>& displays)
{
    std::vector<std::uint32_t> ids;
    for (const DisplayInfo& display : displays)
        ids.push_back(display.displayID);
    return ids;
}

// Keeps the order of the input, so a result such as {nullopt, 1} reads from left to right across
// the layout, with nullopt for a display that has no number.
std::vector<std::optional<int>> numbersOf(const std::vector<DisplayInfo>& displays)
{
    std::vector<std::optional<int>> numbers;
    for (const DisplayInfo& display : displays)
        numbers.push_back(display.assignedIndex);
    return numbers;
}

class ScreenManagerTest : public ::testing::Test {
protected:
    // The constructor's own refresh happens before the signal is connected and before the written
    // keys are cleared. Counts in published and mapWrites() therefore start at zero and cover what
    // a test does afterwards. Every manager made by one fixture appends to the same published
    // list.
    std::unique_ptr<ScreenManager> makeManager(int limit = 8)
    {
        auto manager = std::make_unique<ScreenManager>(provider, store, limit);
        QObject::connect(manager.get(), &ScreenManager::displaysChanged,
            [this](const std::vector<DisplayInfo>& displays) { published.push_back(displays); });
        defaults.writtenKeys.clear();
        return manager;
    }

    // Replaces the whole stored map, so records from an earlier case do not survive. Keys are
    // decimal identifiers, and a second record for the same display would overwrite the first.
    void storeRecords(const std::vector<DisplayPreference>& records)
    {
        DisplayPreferenceMap map;
        for (const DisplayPreference& record : records)
            map.insert_or_assign(QString::number(record.displayID), record);
        store.setDisplayPreferences(map);
    }

    // Reads the store rather than the manager, so it also finds records of displays that are not
    // connected. The result is a copy and does not follow later changes.
    std::optional<DisplayPreference> storedRecord(std::uint32_t id) const
    {
        const auto& map = store.displayPreferences();
        const auto record = map.find(QString::number(id));
        return record == map.end() ? std::nullopt : std::optional(record->second);
    }

    // All records live under one key, so a single write counts as one however many displays it
    // changes.
    qsizetype mapWrites() const { return defaults.writtenKeys.count(QStringLiteral("displayPreferences")); }

    // Declared ahead of the store, whose initialiser uses it; members are initialised in
    // declaration order. Managers live in the test bodies and so are destroyed before these
    // members.
    FakeUserDefaults defaults;
    SettingsStore store {defaults};
    FakeScreenProvider provider;
    // One entry per displaysChanged signal, holding a copy of the list as it was at that moment.
    std::vector<std::vector<DisplayInfo>> published;
};

// With an empty store the layout alone decides: the display at position 0 gets number 1, the next
// one 2, and so on. Each number is also written to a managed record with the default jump point.
TEST_F(ScreenManagerTest, OrdersNewDisplaysByLayoutAndNumbersThemInThatOrder)
{
    struct Case {
        const char* name;
        std::vector<DisplayInfo> system;
        std::vector<std::uint32_t> layoutOrder;
    };
    // Sorting goes by left edge, then by height, then by identifier. In the second case display 2
    // at y = 0 comes before display 1 at y = -100, so a larger y counts as higher. In the last
    // case -1920 sorts before 0.
    const Case cases[] = {
        {"left to right", {displayAt(30, 200), displayAt(10, 0), displayAt(20, 100)}, {10, 20, 30}},
        {"same left edge: higher first",
            {makeDisplay(1, Rect(0, -100, 100, 100)), makeDisplay(2, Rect(0, 0, 100, 100))}, {2, 1}},
        {"identical frames: by identifier", {displayAt(9, 0), displayAt(4, 0)}, {4, 9}},
        {"negative origins", {displayAt(1, 0), displayAt(2, -1920)}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider.displays = c.system;
        // Identifiers 1 and 2 occur in more than one case; without this reset, a number stored by
        // an earlier case would be claimed in a later one.
        store.setDisplayPreferences({});
        const auto manager = makeManager();

        EXPECT_EQ(idsOf(manager->displays()), c.layoutOrder);
        for (std::size_t position = 0; position < c.layoutOrder.size(); ++position) {
            const DisplayInfo& display = manager->displays()[position];
            EXPECT_EQ(display.assignedIndex, int(position) + 1);
            EXPECT_EQ(storedRecord(display.displayID),
                (DisplayPreference {
                    display.displayID, std::nullopt, int(position) + 1, true, JumpPoint::screenCenter}));
        }
    }
}

// Numbering takes two steps. Connected displays first claim their stored numbers from left to
// right, and then the managed ones still without a number take the lowest free ones. In a single
// step, display 1 of the last case would take number 1 before display 3 could claim it.
TEST_F(ScreenManagerTest, StoredRecordsAreClaimedInLayoutOrderAndRestFillLowestFreeNumbers)
{
    struct Case {
        const char* name;
        std::vector<DisplayPreference> stored;
        std::vector<std::optional<int>> numbers;  // of displays 1, 2, 3 (left to right)
    };
    // In the second case displays 1 and 2 both ask for 3. Display 1 is further left and keeps it,
    // then display 2 gets 1 and display 3 gets 2. The numbers 9 and 0 lie outside 1 to 8 and are
    // treated like a missing number.
    const Case cases[] = {
        {"stored numbers kept", {managedRecord(1, 2), managedRecord(2, 3), managedRecord(3, 1)}, {2, 3, 1}},
        {"same number: earlier keeps it", {managedRecord(1, 3), managedRecord(2, 3)}, {3, 1, 2}},
        {"number 9", {managedRecord(2, 9)}, {1, 2, 3}},
        {"number 0", {managedRecord(1, 2), managedRecord(2, 0)}, {2, 1, 3}},
        {"no number", {managedRecord(1, 3), managedRecord(2, std::nullopt)}, {3, 1, 2}},
        {"not managed stays unnumbered", {unmanagedRecord(2, 1)}, {1, std::nullopt, 2}},
        {"new display after a stored one takes what is left", {managedRecord(3, 1)}, {2, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider.displays = {displayAt(1, 0), displayAt(2, 100), displayAt(3, 200)};
        storeRecords(c.stored);
        const auto manager = makeManager();

        EXPECT_EQ(numbersOf(manager->displays()), c.numbers);
        for (const DisplayInfo& display : manager->displays()) {
            const auto record = storedRecord(display.displayID);
            // Stops the test before the record is dereferenced below.
            ASSERT_TRUE(record);
            EXPECT_EQ(record->assignedIndex, display.assignedIndex);
            // The managed flag and the number go together after a refresh: a display has a number
            // exactly when its record is managed.
            EXPECT_EQ(record->isManaged, display.assignedIndex.has_value());
        }
    }
}

// The second record has no jump point. The manager fills in screenCenter and writes it back, so
// the stored record is complete afterwards.
TEST_F(ScreenManagerTest, AppliesStoredNamesAndJumpPoints)
{
    provider.displays = {displayAt(1, 0), displayAt(2, 100)};
    storeRecords({{1, QStringLiteral("Desk"), 1, true, JumpPoint::activeWindowFocus},
        {2, std::nullopt, 2, true, std::nullopt}});
    const auto manager = makeManager();

    EXPECT_EQ(manager->displays()[0].customName, QStringLiteral("Desk"));
    EXPECT_EQ(manager->displays()[0].defaultJumpPoint, JumpPoint::activeWindowFocus);
    EXPECT_EQ(manager->effectiveJumpPoint(manager->displays()[0]), JumpPoint::activeWindowFocus);
    EXPECT_EQ(manager->displays()[1].defaultJumpPoint, JumpPoint::screenCenter);
    EXPECT_EQ(storedRecord(2)->defaultJumpPoint, JumpPoint::screenCenter);
}

// The ninth display finds no number left and is stored as not managed. That record is what keeps
// it unnumbered later: when display 1 leaves and number 1 falls free, the refresh does not hand it
// over.
TEST_F(ScreenManagerTest, NinthDisplayStaysUnnumberedAfterAnotherDisconnects)
{
    for (std::uint32_t id = 1; id <= 9; ++id)
        provider.displays.push_back(displayAt(id, 100.0 * id));
    const auto manager = makeManager();

    EXPECT_EQ(numbersOf(manager->displays()),
        (std::vector<std::optional<int>> {1, 2, 3, 4, 5, 6, 7, 8, std::nullopt}));
    EXPECT_EQ(storedRecord(9), unmanagedRecord(9, std::nullopt));

    provider.displays.erase(provider.displays.begin());
    manager->refresh();
    // The argument is a number, not an identifier. Number 1 belonged to the display that has just
    // gone, and the others keep 2 to 8 instead of moving up.
    EXPECT_EQ(manager->display(1), std::nullopt);
    EXPECT_EQ(manager->displays().back().assignedIndex, std::nullopt);
    EXPECT_EQ(storedRecord(1), managedRecord(1, 1));
}

// A disconnected display vanishes from the list but its record stays untouched, name and jump
// point included. On its return it claims number 3 again, which nobody took in the meantime.
TEST_F(ScreenManagerTest, ReconnectedDisplayGetsBackItsChoicesWhileItsNumberIsFree)
{
    provider.displays = {displayAt(1, 0), displayAt(2, 100), displayAt(3, 200)};
    const auto manager = makeManager();
    manager->renameDisplay(QStringLiteral("3"), QStringLiteral("Side"));
    manager->setDefaultJumpPoint(QStringLiteral("3"), JumpPoint::activeWindowFocus);

    provider.displays.pop_back();
    manager->refresh();
    EXPECT_EQ(idsOf(manager->displays()), (std::vector<std::uint32_t> {1, 2}));
    EXPECT_EQ(storedRecord(3),
        (DisplayPreference {3, QStringLiteral("Side"), 3, true, JumpPoint::activeWindowFocus}));

    provider.displays.push_back(displayAt(3, 200));
    manager->refresh();
    const DisplayInfo& returned = manager->displays().back();
    EXPECT_EQ(returned.customName, QStringLiteral("Side"));
    EXPECT_EQ(returned.defaultJumpPoint, JumpPoint::activeWindowFocus);
    EXPECT_EQ(returned.assignedIndex, 3);
}

// Display 3 takes number 1 while display 1 is away, which leaves two records asking for 1. On
// reconnection display 1 is leftmost and claims it, display 2 keeps 2, and display 3 falls back to
// the lowest free number, 3.
TEST_F(ScreenManagerTest, NumberGivenAwayWhileDisconnectedGoesToTheEarlierDisplayOnReconnection)
{
    provider.displays = {displayAt(1, 0), displayAt(2, 100), displayAt(3, 200)};
    const auto manager = makeManager();

    provider.displays = {displayAt(2, 100), displayAt(3, 200)};
    manager->refresh();
    manager->assignDisplay(QStringLiteral("3"), 1);
    // Both records must hold 1 here, or the refresh below would have no conflict to settle.
    // Assigning a number leaves the record of an absent holder as it was.
    ASSERT_EQ(storedRecord(1)->assignedIndex, 1);
    ASSERT_EQ(storedRecord(3)->assignedIndex, 1);

    provider.displays = {displayAt(1, 0), displayAt(2, 100), displayAt(3, 200)};
    manager->refresh();
    EXPECT_EQ(numbersOf(manager->displays()), (std::vector<std::optional<int>> {1, 2, 3}));
}

TEST_F(ScreenManagerTest, StoresEveryDisplayInOneWriteOnlyWhenARecordChangesAndLeavesOtherRecords)
{
    // A record for a display that never connects in this test; it must come through all the writes
    // unchanged.
    const DisplayPreference away {77, QStringLiteral("Projector"), 5, true, JumpPoint::activeWindowFocus};
    storeRecords({away});
    provider.displays = {displayAt(1, 0), displayAt(2, 100)};
    defaults.writtenKeys.clear();
    const auto manager = makeManager();
    // Building the manager added records for displays 1 and 2 next to the one already stored.
    EXPECT_EQ(store.displayPreferences().size(), 3u);

    // A display unplugged and plugged back in changes no record.
    provider.displays = {displayAt(1, 0)};
    manager->refresh();
    provider.displays = {displayAt(1, 0), displayAt(2, 100)};
    manager->refresh();
    EXPECT_EQ(mapWrites(), 0);

    provider.displays.push_back(displayAt(3, 200));
    manager->refresh();
    EXPECT_EQ(mapWrites(), 1);
    // Each of the three refreshes published a list, including the two that wrote nothing.
    // Listeners hear of a refresh even when no record changes.
    EXPECT_EQ(published.size(), 3u);
    EXPECT_EQ(storedRecord(3), managedRecord(3, 3));
    EXPECT_EQ(storedRecord(77), away);
}

// An empty provider is valid input: refresh() still publishes once, with an empty list, and there
// is no record to write.
TEST_F(ScreenManagerTest, NoDisplaysPublishesEmptyListsAndWritesNothing)
{
    const auto manager = makeManager();
    manager->refresh();

    EXPECT_TRUE(manager->displays().empty());
    EXPECT_TRUE(manager->managedDisplays().empty());
    EXPECT_TRUE(manager->managedScreenIndices().empty());
    EXPECT_EQ(mapWrites(), 0);
    EXPECT_EQ(published.size(), 1u);
}

// displays() follows the layout while managedDisplays() follows the numbers. With numbers 3, 1, 2
// from left to right, the managed order is 2, 3, 1 by identifier.
TEST_F(ScreenManagerTest, ManagedDisplaysAreOrderedByNumberWithinTheLimit)
{
    provider.displays = {displayAt(1, 0), displayAt(2, 100), displayAt(3, 200)};
    storeRecords({managedRecord(1, 3), managedRecord(2, 1), managedRecord(3, 2)});
    const auto manager = makeManager();

    EXPECT_EQ(idsOf(manager->managedDisplays()), (std::vector<std::uint32_t> {2, 3, 1}));
    EXPECT_EQ(manager->managedScreenIndices(), (std::vector<int> {1, 2, 3}));
    EXPECT_EQ(manager->display(3)->displayID, 1u);
    EXPECT_EQ(manager->display(4), std::nullopt);

    // A lower limit hides a number without removing it. Display 1 still carries 3 in displays(),
    // but neither the managed list nor the lookup by number returns it, and 3 is no longer offered
    // for assignment.
    const auto limited = makeManager(2);
    EXPECT_EQ(limited->displays().front().assignedIndex, 3);
    EXPECT_EQ(limited->managedScreenIndices(), (std::vector<int> {1, 2}));
    EXPECT_EQ(limited->display(3), std::nullopt);
    EXPECT_EQ(limited->availableAssignmentIndices(), (std::vector<int> {1, 2}));
}

// Limits outside the range are pulled to the nearest end, 0 to 1 and 12 to 8, rather than
// rejected.
TEST_F(ScreenManagerTest, LimitIsClampedIntoOneToEight)
{
    EXPECT_EQ(makeManager(0)->managedDisplayLimit(), 1);
    EXPECT_EQ(makeManager(12)->managedDisplayLimit(), 8);
    EXPECT_EQ(makeManager(8)->availableAssignmentIndices(), (std::vector<int> {1, 2, 3, 4, 5, 6, 7, 8}));
}

// The previous holder is not given another number. Its record becomes unmanaged, so the refresh
// below does not number it again even though 2 is free.
TEST_F(ScreenManagerTest, AssigningATakenNumberUnnumbersItsHolderForGood)
{
    provider.displays = {displayAt(1, 0), displayAt(2, 100)};
    const auto manager = makeManager();

    manager->assignDisplay(QStringLiteral("2"), 1);
    EXPECT_EQ(numbersOf(manager->displays()), (std::vector<std::optional<int>> {std::nullopt, 1}));
    EXPECT_EQ(storedRecord(1), unmanagedRecord(1, std::nullopt));
    EXPECT_EQ(storedRecord(2), managedRecord(2, 1));
    EXPECT_EQ(published.size(), 1u);
    // Two records changed, the new holder's and the old one's, yet they reach the store in one
    // write.
    EXPECT_EQ(mapWrites(), 1);

    manager->refresh();
    EXPECT_EQ(numbersOf(manager->displays()), (std::vector<std::optional<int>> {std::nullopt, 1}));

    // An explicit assignment brings an unmanaged display back into the numbering.
    manager->assignDisplay(QStringLiteral("1"), 2);
    EXPECT_EQ(numbersOf(manager->displays()), (std::vector<std::optional<int>> {2, 1}));
}

// Taking display 1 out leaves a gap: display 2 keeps number 2 instead of moving down to 1.
TEST_F(ScreenManagerTest, AssigningNoNumberTakesTheDisplayOutOfTheNumbering)
{
    provider.displays = {displayAt(1, 0), displayAt(2, 100)};
    const auto manager = makeManager();

    manager->assignDisplay(QStringLiteral("1"), std::nullopt);
    EXPECT_EQ(numbersOf(manager->displays()), (std::vector<std::optional<int>> {std::nullopt, 2}));
    EXPECT_EQ(storedRecord(1), unmanagedRecord(1, std::nullopt));
}

// The edits cover a number above the range, one below it, a display that is not connected, and the
// key "01", which must not be taken for display 1.
TEST_F(ScreenManagerTest, InvalidEditsChangeAndWriteNothing)
{
    provider.displays = {displayAt(1, 0)};
    const auto manager = makeManager();
    // A copy, so it still holds the old values when it is compared after the edits.
    const auto before = manager->displays();

    manager->assignDisplay(QStringLiteral("1"), 9);
    manager->assignDisplay(QStringLiteral("1"), 0);
    manager->assignDisplay(QStringLiteral("5"), 1);
    manager->renameDisplay(QStringLiteral("5"), QStringLiteral("Name"));
    manager->setDefaultJumpPoint(QStringLiteral("01"), JumpPoint::activeWindowFocus);

    EXPECT_EQ(manager->displays(), before);
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(mapWrites(), 0);
}

// Whitespace is removed at both ends and kept inside, so "Left  Desk" retains its two spaces. A
// name with nothing left after trimming is stored as no name, not as an empty one.
TEST_F(ScreenManagerTest, RenameTrimsTheNameAndClearsItWhenBlank)
{
    struct Case {
        QString input;
        std::optional<QString> name;
    };
    const Case cases[] = {
        {QStringLiteral("  Left  Desk \n"), QStringLiteral("Left  Desk")},
        {QStringLiteral(" \n\t "), std::nullopt},
        {QString(), std::nullopt},
    };
    provider.displays = {displayAt(1, 0), displayAt(2, 100)};
    const auto manager = makeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        // Gives the display a name before each case. Otherwise the second blank input would find
        // no name to clear, and the single write expected below would not happen.
        manager->renameDisplay(QStringLiteral("2"), QStringLiteral("Old"));
        published.clear();
        defaults.writtenKeys.clear();

        manager->renameDisplay(QStringLiteral("2"), c.input);
        EXPECT_EQ(manager->displays()[1].customName, c.name);
        EXPECT_EQ(manager->displays()[1].assignedIndex, 2);
        EXPECT_EQ(storedRecord(2)->customName, c.name);
        EXPECT_EQ(published.size(), 1u);
        EXPECT_EQ(mapWrites(), 1);
    }
}

TEST_F(ScreenManagerTest, SetDefaultJumpPointChangesAndStoresOneDisplay)
{
    provider.displays = {displayAt(1, 0), displayAt(2, 100)};
    const auto manager = makeManager();

    manager->setDefaultJumpPoint(QStringLiteral("1"), JumpPoint::activeWindowFocus);
    EXPECT_EQ(manager->displays()[0].defaultJumpPoint, JumpPoint::activeWindowFocus);
    EXPECT_EQ(storedRecord(1)->defaultJumpPoint, JumpPoint::activeWindowFocus);
    EXPECT_EQ(published.size(), 1u);
    EXPECT_EQ(mapWrites(), 1);
}

// Two notifications lead to two refreshes; they are not merged. The provider's call count goes
// from 1 after construction to 3, and nothing is read until the event loop runs.
TEST_F(ScreenManagerTest, EachScreenChangeNotificationRefreshesOnceOnTheEventLoop)
{
    provider.displays = {displayAt(1, 0)};
    const auto manager = makeManager();
    ASSERT_EQ(provider.callCount, 1);

    provider.displays.push_back(displayAt(2, 100));
    manager->screenConfigurationChanged();
    manager->screenConfigurationChanged();
    EXPECT_EQ(provider.callCount, 1);
    EXPECT_EQ(manager->displays().size(), 1u);

    QCoreApplication::processEvents();
    EXPECT_EQ(provider.callCount, 3);
    EXPECT_EQ(published.size(), 2u);
    EXPECT_EQ(idsOf(manager->displays()), (std::vector<std::uint32_t> {1, 2}));
}

// The manager is destroyed while its refresh is still queued. The call count stays at 1, the
// constructor's own read, so the queued work must end with the manager.
TEST_F(ScreenManagerTest, NotificationPendingWhenTheManagerGoesAwayDoesNothing)
{
    auto manager = makeManager();
    manager->screenConfigurationChanged();
    manager.reset();

    QCoreApplication::processEvents();
    EXPECT_EQ(provider.callCount, 1);
}

}  // namespace

}  // namespace screen_manager_test
