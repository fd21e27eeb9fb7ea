/*
 * Keeps the list of connected displays, gives them screen numbers and saves the user's choices for
 * them. A refresh reads the displays, sorts them by layout, merges in the stored preferences and
 * fills in missing numbers. Edits change the same list afterwards. Both ways announce the new list
 * first and then write it to the settings, where the next refresh finds it. Numbers run up to a
 * fixed maximum, while a separate limit decides which numbered displays count as managed.
 */
#include "Services/Displays/ScreenManager.h"

#include "Settings/SettingsStore.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace lumaro {

namespace {

constexpr int lowestScreenNumber = 1;
constexpr int highestScreenNumber = 8;

// Also guards the array in ScreenNumbers, which is indexed by number without a check of its own.
bool isScreenNumber(int number)
{
    return number >= lowestScreenNumber && number <= highestScreenNumber;
}

// Left to right; on a shared left edge the higher display first; identical frames by identifier.
bool precedesInLayout(const DisplayInfo& first, const DisplayInfo& second)
{
    // Desktop y grows upwards, so of two displays at the same left edge, the one with minY 1080
    // comes before the one with minY 0.
    if (first.frame.minX() != second.frame.minX())
        return first.frame.minX() < second.frame.minX();
    if (first.frame.minY() != second.frame.minY())
        return first.frame.minY() > second.frame.minY();
    return first.displayID < second.displayID;
}

// Having a number is what gets stored as being managed. A display whose number was taken away is
// therefore saved as unmanaged, and later refreshes leave it unnumbered.
DisplayPreference preferenceOf(const DisplayInfo& display)
{
    return {display.displayID, display.customName, display.assignedIndex, display.assignedIndex.has_value(),
        display.defaultJumpPoint};
}

// Which screen numbers are taken, indexed by number.
class ScreenNumbers {
public:
    bool isFree(int number) const { return !m_used[number]; }
    void use(int number) { m_used[number] = true; }

    // Marks the number as used before returning it, so repeated calls give different numbers;
    // empty once 1 to 8 are all taken.
    std::optional<int> takeLowestFree()
    {
        for (int number = lowestScreenNumber; number <= highestScreenNumber; ++number) {
            if (isFree(number)) {
                use(number);
                return number;
            }
        }
        return std::nullopt;
    }

private:
    // One slot more than the highest number, so numbers index directly and slot 0 stays unused.
    std::array<bool, highestScreenNumber + 1> m_used {};
};

}  // namespace

// The limit is forced into 1 to 8, so 0 becomes 1 and 20 becomes 8. The first refresh runs here,
// so the list is filled before a caller can use it, and preferences may already be written.
ScreenManager::ScreenManager(
    ScreenProviding& provider, SettingsStore& settingsStore, int managedDisplayLimit, QObject* parent)
    : QObject(parent)
    , m_provider(provider)
    , m_settingsStore(settingsStore)
    , m_managedDisplayLimit(std::clamp(managedDisplayLimit, lowestScreenNumber, highestScreenNumber))
{
    refresh();
}

// Returns copies ordered by screen number, not by layout. With a limit of 4, a display numbered 6
// keeps its number but is left out.
std::vector<DisplayInfo> ScreenManager::managedDisplays() const
{
    std::vector<DisplayInfo> managed;
    std::copy_if(
        m_displays.begin(), m_displays.end(), std::back_inserter(managed), [this](const auto& display) {
            return display.assignedIndex && *display.assignedIndex <= m_managedDisplayLimit;
        });
    std::stable_sort(managed.begin(), managed.end(),
        [](const auto& first, const auto& second) { return *first.assignedIndex < *second.assignedIndex; });
    return managed;
}

// Searches managed displays only, so a number above the limit finds nothing even when a display
// holds it.
std::optional<DisplayInfo> ScreenManager::display(int assignedIndex) const
{
    for (const DisplayInfo& display : managedDisplays()) {
        if (display.assignedIndex == assignedIndex)
            return display;
    }
    return std::nullopt;
}

std::vector<int> ScreenManager::managedScreenIndices() const
{
    std::vector<int> indices;
    for (const DisplayInfo& display : managedDisplays())
        indices.push_back(*display.assignedIndex);
    return indices;
}

// Lists every number up to the limit, including those in use, since assigning a used number takes
// it from its holder.
std::vector<int> ScreenManager::availableAssignmentIndices() const
{
    std::vector<int> indices;
    for (int number = lowestScreenNumber; number <= m_managedDisplayLimit; ++number)
        indices.push_back(number);
    return indices;
}

JumpPoint ScreenManager::effectiveJumpPoint(const DisplayInfo& display) const
{
    return display.defaultJumpPoint;
}

void ScreenManager::refresh()
{
    std::vector<DisplayInfo> displays = m_provider.currentDisplays();
    // The order decides who wins a number: if two displays both have 2 stored, the one further
    // left keeps it and the other gets the lowest free number.
    std::sort(displays.begin(), displays.end(), precedesInLayout);

    const DisplayPreferenceMap& stored = m_settingsStore.displayPreferences();
    ScreenNumbers numbers;
    // Stored numbers first, claimed in layout order, so a display keeps its number across changes.
    for (DisplayInfo& display : displays) {
        const auto record = stored.find(display.id());
        if (record == stored.end())
            continue;
        const DisplayPreference& preference = record->second;
        display.customName = preference.customName;
        display.defaultJumpPoint = preference.defaultJumpPoint.value_or(JumpPoint::screenCenter);
        const auto number = preference.assignedIndex;
        // The range check must come before isFree, which would otherwise index outside its array.
        if (preference.isManaged && number && isScreenNumber(*number) && numbers.isFree(*number)) {
            display.assignedIndex = number;
            numbers.use(*number);
        }
    }
    // Then the lowest free numbers, except for displays the user took out of the numbering.
    for (DisplayInfo& display : displays) {
        if (display.assignedIndex)
            continue;
        const auto record = stored.find(display.id());
        if (record != stored.end() && !record->second.isManaged)
            continue;
        // If only the middle of three new displays has a stored number, 1, the left one gets 2 and
        // the right one 3. Numbers above the managed limit are handed out too, and none is left
        // after 8.
        display.assignedIndex = numbers.takeLowestFree();
    }

    assignDisplays(std::move(displays));
    persistConnectedDisplays();
}

// Gives the display the number, or takes its number away when none is passed. A previous holder
// loses the number and gets no other: with A on 1 and B on 2, giving B number 1 leaves A without
// one. An invalid number or an unknown identifier changes nothing.
void ScreenManager::assignDisplay(const QString& id, std::optional<int> assignedIndex)
{
    if (assignedIndex && !isScreenNumber(*assignedIndex))
        return;
    if (findDisplay(id) == m_displays.end())
        return;
    // Works on a copy, so the shared list changes once and listeners never see two displays with
    // the same number.
    std::vector<DisplayInfo> displays = m_displays;
    for (DisplayInfo& display : displays) {
        if (display.id() == id)
            display.assignedIndex = assignedIndex;
        else if (assignedIndex && display.assignedIndex == assignedIndex)
            display.assignedIndex.reset();
    }
    assignDisplays(std::move(displays));
    persistConnectedDisplays();
}

void ScreenManager::renameDisplay(const QString& id, const QString& name)
{
    const auto display = findDisplay(id);
    if (display == m_displays.end())
        return;
    const QString trimmed = name.trimmed();
    // A name of nothing but spaces removes the custom name.
    display->customName = trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
    emit displaysChanged(m_displays);
    persist(*display);
}

void ScreenManager::setDefaultJumpPoint(const QString& id, JumpPoint jumpPoint)
{
    const auto display = findDisplay(id);
    if (display == m_displays.end())
        return;
    display->defaultJumpPoint = jumpPoint;
    emit displaysChanged(m_displays);
    persist(*display);
}

void ScreenManager::screenConfigurationChanged()
{
    // Queued, so the refresh runs from the event loop after the caller has returned, not inside
    // its notification.
    QMetaObject::invokeMethod(this, &ScreenManager::refresh, Qt::QueuedConnection);
}

void ScreenManager::assignDisplays(std::vector<DisplayInfo> displays)
{
    m_displays = std::move(displays);
    emit displaysChanged(m_displays);
}

std::vector<DisplayInfo>::iterator ScreenManager::findDisplay(const QString& id)
{
    return std::find_if(m_displays.begin(), m_displays.end(),
        [&id](const DisplayInfo& display) { return display.id() == id; });
}

void ScreenManager::persistConnectedDisplays()
{
    persist(m_displays);
}

void ScreenManager::persist(const DisplayInfo& display)
{
    persist(std::vector {display});
}

// One write for all the displays, none when their records already hold these choices. Records of
// displays that are not connected stay as they are.
void ScreenManager::persist(const std::vector<DisplayInfo>& displays)
{
    // Starts from a copy of all stored records and replaces only those of the given displays,
    // which is how records of disconnected displays survive the write.
    DisplayPreferenceMap preferences = m_settingsStore.displayPreferences();
    for (const DisplayInfo& display : displays)
        preferences.insert_or_assign(display.id(), preferenceOf(display));
    if (preferences != m_settingsStore.displayPreferences())
        m_settingsStore.setDisplayPreferences(std::move(preferences));
}

}  // namespace lumaro
