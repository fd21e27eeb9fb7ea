/*
 * Shows the quick tour above a list of the program's functions, each with its current shortcut and
 * a button that switches to the tab where it is set up. The constructor builds the rows through
 * functionRow, which records the labels and untranslated texts of each in m_rows. showTexts then
 * fills them in and runs again when the language or a chord changes. It matches shortcuts to rows
 * by position alone, so the order in which the rows are added matters.
 */
#include "Views/SettingsWindow/Pages/StartHereSettingsView.h"

#include "Platform/DBus/DesktopPortalSettings.h"
#include "Services/Timing/AnimationClock.h"
#include "Settings/SettingsStore.h"
#include "Settings/ShortcutText.h"
#include "Views/SettingsWindow/Controls/PageStyle.h"
#include "Views/SettingsWindow/Controls/SettingsSection.h"
#include "Views/SettingsWindow/Tour/LumaroQuickTourView.h"
#include "Views/Shell/NamedImages.h"
#include "Views/Shell/SceneLanguage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumaro {

namespace {

// Smaller than the 28 pixels of fixed width that RowIcon takes, which leaves room around the
// symbol and starts the texts of all rows at the same place.
constexpr int rowIconSize = 20;

// Repaints its symbol whenever the palette changes, so it follows the colour scheme.
class RowIcon final : public QLabel {
public:
    RowIcon(QString symbol, QWidget* parent)
        : QLabel(parent)
        , m_symbol(std::move(symbol))
    {
        setFixedWidth(28);
        setAlignment(Qt::AlignCenter);
        showSymbol();
    }

protected:
    // The base class handles the event first. Setting a pixmap does not change the palette, so
    // repainting here cannot call itself again.
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::PaletteChange)
            showSymbol();
    }

private:
    void showSymbol()
    {
        // The accent colour is painted into the pixmap, so unlike a text colour it does not follow
        // the palette by itself.
        setPixmap(
            NamedImages::symbol(m_symbol, rowIconSize, PageStyle::accent(palette()), devicePixelRatioF()));
    }

    QString m_symbol;
};

}  // namespace

// The store and language are used again in showTexts and must outlive the view. The tour gets a
// function that asks for the reduced motion setting, not its present value, so it can read the
// setting afresh.
StartHereSettingsView::StartHereSettingsView(
    const SettingsWindowEnvironment& environment, PlainTabBinding selectedTab, QWidget* parent)
    : QWidget(parent)
    , m_settingsStore(environment.settingsStore)
    , m_language(environment.language)
    , m_selectedTab(selectedTab)
    , m_tourSection(new SettingsSection)
    , m_functionsSection(new SettingsSection)
    , m_tour(new LumaroQuickTourView({environment.settingsStore, environment.language, environment.scheduler,
          environment.makeAnimationClock(),
          [&desktop = environment.desktopSettings] { return desktop.reducesMotion(); },
          environment.launchArguments}))
{
    m_tourSection->setObjectName(QStringLiteral("quickTourSection"));
    m_functionsSection->setObjectName(QStringLiteral("functionsSection"));
    m_tourSection->addRow(m_tour);
    // Tells the tour that the desktop settings changed, since the function it was given only
    // answers when asked.
    connect(&environment.desktopSettings, &DesktopPortalSettings::changed, m_tour,
        &LumaroQuickTourView::reduceMotionSettingChanged);

    // Makes the action of a button. The inner function copies the tab, because the parameter is a
    // reference that may be gone by the time of the click.
    const auto switchTo = [this](const QString& tab) { return [this, tab] { m_selectedTab.setValue(tab); }; };
    // The five rows must be added in the order of the shortcuts array in showTexts. Swapping two
    // calls here without swapping the entries there would show each row the other's keys.
    m_functionsSection->addRow(
        functionRow("cursorarrow.motionlines", QT_TRANSLATE_NOOP("Lumaro", "Move Cursor"),
            QT_TRANSLATE_NOOP("Lumaro", "Jump directly to a numbered or neighboring screen."),
            QT_TRANSLATE_NOOP("Lumaro", "Configure"), QStringLiteral("startHereMoveCursor"),
            switchTo(PreferencesTabSelection::cursorAndApps)));
    m_functionsSection->addRow(
        functionRow("rectangle.on.rectangle", QT_TRANSLATE_NOOP("Lumaro", "Show Screens"),
            QT_TRANSLATE_NOOP("Lumaro", "Display screen numbers on every connected monitor."),
            QT_TRANSLATE_NOOP("Lumaro", "Configure"), QStringLiteral("startHereShowScreens"),
            switchTo(PreferencesTabSelection::cursorAndApps)));
    m_functionsSection->addRow(functionRow("scope", QT_TRANSLATE_NOOP("Lumaro", "Find Cursor"),
        QT_TRANSLATE_NOOP("Lumaro", "Reveal the cursor with a short locator animation."),
        QT_TRANSLATE_NOOP("Lumaro", "Configure"), QStringLiteral("startHereFindCursor"),
        switchTo(PreferencesTabSelection::cursorAndApps)));
    m_functionsSection->addRow(functionRow("macwindow", QT_TRANSLATE_NOOP("Lumaro", "Find an App"),
        QT_TRANSLATE_NOOP("Lumaro", "Activate an app or cycle through matching app windows by initial."),
        QT_TRANSLATE_NOOP("Lumaro", "Configure"), QStringLiteral("startHereFindApp"),
        switchTo(PreferencesTabSelection::cursorAndApps)));
    m_functionsSection->addRow(
        functionRow("rectangle.portrait.and.arrow.forward", QT_TRANSLATE_NOOP("Lumaro", "Move a Window"),
            QT_TRANSLATE_NOOP("Lumaro",
                "Move the active window to another screen and keep the cursor on its focused control."),
            QT_TRANSLATE_NOOP("Lumaro", "Set Up"), QStringLiteral("startHereMoveWindow"),
            switchTo(PreferencesTabSelection::windows)));

    SettingsSection::stackInPage(this, {m_tourSection, m_functionsSection})
        ->setObjectName(QStringLiteral("startHereContent"));

    // Comes after the rows are added, because it fills only those already in m_rows.
    showTexts();
    connect(&environment.language, &SceneLanguage::changed, this, &StartHereSettingsView::showTexts);
    connect(&m_settingsStore, &SettingsStore::hotkeySettingsChanged, this, &StartHereSettingsView::showTexts);
    connect(
        &m_settingsStore, &SettingsStore::appFinderSettingsChanged, this, &StartHereSettingsView::showTexts);
}

// Builds a row without visible texts and remembers what showTexts needs to fill it. The title,
// detail and button title are kept as bare pointers, so they must be string literals or otherwise
// outlive the view.
QWidget* StartHereSettingsView::functionRow(const char* symbol, const char* title, const char* detail,
    const char* buttonTitle, const QString& objectName, std::function<void()> action)
{
    auto* row = new QWidget;
    row->setObjectName(objectName);
    auto* icon = new RowIcon(QString::fromLatin1(symbol), row);
    auto* titleLabel = new QLabel(row);
    titleLabel->setFont(PageStyle::bodyFont(QFont::Medium));
    auto* detailLabel = new QLabel(row);
    detailLabel->setFont(PageStyle::captionFont());
    // Naming a palette role instead of a colour lets the label follow a change of colour scheme
    // without being set again.
    detailLabel->setForegroundRole(QPalette::PlaceholderText);
    detailLabel->setWordWrap(true);
    auto* shortcutLabel = new QLabel(row);
    shortcutLabel->setObjectName(objectName + QStringLiteral("Shortcut"));
    shortcutLabel->setFont(PageStyle::monospacedFont(11, QFont::DemiBold));
    shortcutLabel->setForegroundRole(QPalette::PlaceholderText);
    shortcutLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* button = new QPushButton(row);
    button->setObjectName(objectName + QStringLiteral("Button"));
    // In a dialog, a push button could otherwise be pressed by Return while the focus is
    // elsewhere.
    button->setAutoDefault(false);
    button->setFont(PageStyle::captionFont());
    connect(button, &QPushButton::clicked, this, std::move(action));
    // Plain text keeps a label from reading a translated text or a shortcut as markup.
    for (QLabel* label : {titleLabel, detailLabel, shortcutLabel})
        label->setTextFormat(Qt::PlainText);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(titleLabel);
    texts->addWidget(detailLabel);
    auto* trailing = new QVBoxLayout;
    trailing->setSpacing(4);
    trailing->addWidget(shortcutLabel, 0, Qt::AlignRight);
    trailing->addWidget(button, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 7, 0, 7);
    layout->setSpacing(12);
    layout->addWidget(icon);
    layout->addLayout(texts, 1);
    layout->addSpacing(12);
    layout->addLayout(trailing);

    // The values follow the field order of Row. The position at which the entry lands is the index
    // of its shortcut.
    m_rows.push_back({title, detail, buttonTitle, titleLabel, detailLabel, shortcutLabel, button});
    return row;
}

// Translates every text anew and rebuilds all shortcuts, even if only one chord changed, so the
// same function serves all three signals.
void StartHereSettingsView::showTexts()
{
    const Localizer& localizer = m_language.localizer();
    m_tourSection->setTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Quick Tour")));
    m_functionsSection->setTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "What Lumaro Can Do")));

    const HotkeySettings& hotkeys = m_settingsStore.hotkeySettings();
    const ModifierChord& appFinderChord = m_settingsStore.appFinderSettings().modifiers;
    const ModifierChord& overlayChord = hotkeys.modifiers(HotkeyGroup::overlay);
    // One entry for each row, in row order. The first joins two chords, as that row covers both
    // numbered and neighbouring screens. The two visuals share the overlay chord, and the last two
    // rows share the App Finder's, so changing either chord alters two rows.
    const QString shortcuts[] = {
        ShortcutText::chord(hotkeys.modifiers(HotkeyGroup::screenID), QStringLiteral("1–N"))
            + QStringLiteral("  ")
            + ShortcutText::chord(hotkeys.modifiers(HotkeyGroup::screenSwitch), QStringLiteral("←/→/↑/↓")),
        ShortcutText::command(overlayChord, HotkeyCommand::showOverlay(), localizer),
        ShortcutText::command(overlayChord, HotkeyCommand::findCursor(), localizer),
        ShortcutText::chord(appFinderChord, QStringLiteral("A–Z")),
        ShortcutText::numbersOrArrows(appFinderChord, QStringLiteral("1–N"), localizer),
    };
    // The loop runs over the rows and not over the array, so a sixth row needs a sixth entry
    // above, or the index would run past the end.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        const QString title = localizer.text(row.title);
        row.titleLabel->setText(title);
        row.detailLabel->setText(localizer.text(row.detail));
        row.shortcutLabel->setText(shortcuts[i]);
        row.button->setText(localizer.text(row.buttonTitle));
        // Several rows share a button title; the row's title tells them apart.
        row.button->setAccessibleDescription(title);
        // The word "Shortcut" is put before the keys because a screen reader would otherwise read
        // them with no hint of what they are.
        row.shortcutLabel->setAccessibleName(
            localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Shortcut %@"), {shortcuts[i]}));
    }
}

}  // namespace lumaro
