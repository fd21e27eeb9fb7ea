#pragma once

#include "Models/DisplayInfo.h"
#include "Models/JumpPoint.h"
#include "Services/Displays/ScreenProviding.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace lumaro {

class SettingsStore;

// Owns the list of connected displays: puts them in layout order, applies each display's stored
// name and landing point, numbers up to eight of them and writes every display's choices back to
// the settings store. Main thread only.
class ScreenManager final : public QObject {
    Q_OBJECT

public:
    // The limit is clamped into 1 to 8. Refreshes once, so displays() is complete on return.
    ScreenManager(ScreenProviding& provider, SettingsStore& settingsStore, int managedDisplayLimit,
        QObject* parent = nullptr);

    // Every connected display in layout order; published through displaysChanged on every assignment.
    const std::vector<DisplayInfo>& displays() const { return m_displays; }
    // The highest screen number that counts as managed.
    int managedDisplayLimit() const { return m_managedDisplayLimit; }

    // The numbered displays within the limit, by number.
    std::vector<DisplayInfo> managedDisplays() const;
    std::optional<DisplayInfo> display(int assignedIndex) const;
    std::vector<int> managedScreenIndices() const;
    // The numbers a display can be given: 1 to the limit.
    std::vector<int> availableAssignmentIndices() const;
    JumpPoint effectiveJumpPoint(const DisplayInfo& display) const;

    // Re-reads the displays, orders, names and numbers them, publishes and stores the result.
    void refresh();
    // Gives the display the number, taking it from any other display, or takes its number away
    // (none). A number outside 1 to 8 or an unknown identifier changes nothing.
    void assignDisplay(const QString& id, std::optional<int> assignedIndex);
    // Sets the trimmed name; a blank name clears the custom name.
    void renameDisplay(const QString& id, const QString& name);
    void setDefaultJumpPoint(const QString& id, JumpPoint jumpPoint);

public slots:
    // Queues one refresh on the event loop per call; a manager that is gone by then does nothing.
    void screenConfigurationChanged();

signals:
    void displaysChanged(const std::vector<lumaro::DisplayInfo>& displays);

private:
    void assignDisplays(std::vector<DisplayInfo> displays);
    std::vector<DisplayInfo>::iterator findDisplay(const QString& id);
    void persistConnectedDisplays();
    void persist(const DisplayInfo& display);
    void persist(const std::vector<DisplayInfo>& displays);

    ScreenProviding& m_provider;
    SettingsStore& m_settingsStore;
    int m_managedDisplayLimit;
    std::vector<DisplayInfo> m_displays;
};

}  // namespace lumaro
