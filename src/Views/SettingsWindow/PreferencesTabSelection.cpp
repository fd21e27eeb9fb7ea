/*
 * Keeps the chosen settings tab as an identifier in the user defaults and maps outdated
 * identifiers when the selection is read. No copy is held here, and both setters write before they
 * emit changed, so a slot that reads the selection on that signal gets the new tab.
 */
#include "Views/SettingsWindow/PreferencesTabSelection.h"

#include "Settings/UserDefaults.h"

namespace lumaro {

namespace {

const QString selectedTabKey = QStringLiteral("selectedPreferencesTab");
const QString workflowPageKey = QStringLiteral("selectedWorkflowPage");

}  // namespace

PreferencesTabSelection::PreferencesTabSelection(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
{
}

QStringList PreferencesTabSelection::tabs()
{
    // PreferencesView uses positions in this list as tab indices, so its tab table must keep the
    // same order.
    return {startHere, screens, cursorAndApps, windows, settings};
}

QString PreferencesTabSelection::storedTab() const
{
    return m_defaults.string(selectedTabKey).value_or(startHere);
}

QString PreferencesTabSelection::selectedTab() const
{
    return canonicalTab(storedTab());
}

QString PreferencesTabSelection::canonicalTab(const QString& tab) const
{
    if (tab == QLatin1String("general"))
        return startHere;
    if (tab == QLatin1String("displays"))
        return screens;
    // With no workflow page stored the comparison is false, which gives cursorAndApps.
    if (tab == QLatin1String("workflows"))
        return m_defaults.string(workflowPageKey) == windows ? windows : cursorAndApps;
    if (tab == QLatin1String("shortcuts") || tab == QLatin1String("appFinder"))
        return cursorAndApps;
    if (tab == QLatin1String("windowShortcuts") || tab == QLatin1String("windowControl")
        || tab == QLatin1String("windowActions"))
        return windows;
    return tab;
}

void PreferencesTabSelection::setStoredTab(const QString& tab)
{
    m_defaults.setString(selectedTabKey, tab);
    emit changed();
}

void PreferencesTabSelection::pickTab(const QString& tab)
{
    m_defaults.setString(selectedTabKey, tab);
    // Other tabs leave the remembered workflow page alone.
    if (tab == cursorAndApps || tab == windows)
        m_defaults.setString(workflowPageKey, tab);
    emit changed();
}

}  // namespace lumaro
