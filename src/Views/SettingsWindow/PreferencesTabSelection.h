#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace lumaro {

class UserDefaults;

// The settings window's selected tab, kept in the user defaults so the window reopens where the user left
// it. Identifiers that older releases stored are mapped whenever the selection is read, and reading never
// writes: a legacy or unknown identifier stays stored until a tab is picked.
class PreferencesTabSelection final : public QObject {
    Q_OBJECT
public:
    static inline const QString startHere = QStringLiteral("startHere");
    static inline const QString screens = QStringLiteral("screens");
    static inline const QString cursorAndApps = QStringLiteral("cursorAndApps");
    static inline const QString windows = QStringLiteral("windows");
    static inline const QString settings = QStringLiteral("settings");

    explicit PreferencesTabSelection(UserDefaults& defaults, QObject* parent = nullptr);

    // The current tab identifiers in tab order.
    static QStringList tabs();

    // The identifier stored under "selectedPreferencesTab", unchanged ("startHere" when none is).
    QString storedTab() const;
    // The identifier the window shows: the stored one, mapped.
    QString selectedTab() const;
    // The identifier to show for a stored one; reads the stored workflow page for "workflows".
    QString canonicalTab(const QString& tab) const;

    // A page's tab switch: stores the identifier under "selectedPreferencesTab" only.
    void setStoredTab(const QString& tab);
    // A pick from the tab bar: also remembers a picked workflow page ("cursorAndApps" or "windows").
    void pickTab(const QString& tab);

signals:
    // The stored tab changed, whoever wrote it.
    void changed();

private:
    UserDefaults& m_defaults;
};

// The pages' way to switch the window's tab: reads and writes the stored identifier as it stands, so a
// switch from a page never touches the remembered workflow page.
class PlainTabBinding {
public:
    explicit PlainTabBinding(PreferencesTabSelection& selection)
        : m_selection(&selection)
    {
    }

    QString value() const { return m_selection->storedTab(); }
    void setValue(const QString& tab) const { m_selection->setStoredTab(tab); }

private:
    PreferencesTabSelection* m_selection;
};

}  // namespace lumaro
