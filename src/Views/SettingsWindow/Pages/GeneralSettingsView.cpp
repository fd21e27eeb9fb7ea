/*
 * Builds a settings page and keeps it in step with the services behind it. The constructor lays
 * out four sections once, with hardly any text in them; showState() then fills in wording,
 * colours, check marks and enabled states from the services, and runs again on their change
 * signals. User input goes the other way: a handler hands the new value to a store or controller,
 * and the page shows what that service then reports. The static functions at the end turn plain
 * state into wording and a severity, touching no widget, while showState() and showTrayNote() put
 * their results on screen.
 */
#include "Views/SettingsWindow/Pages/GeneralSettingsView.h"

#include "Platform/Localizer.h"
#include "Services/Displays/ScreenManager.h"
#include "Services/Updates/AppUpdateController.h"
#include "Settings/AppLanguage.h"
#include "Settings/LaunchAtLoginController.h"
#include "Settings/SettingsStore.h"
#include "Views/SettingsWindow/Controls/AccessibleNames.h"
#include "Views/SettingsWindow/Controls/PageStyle.h"
#include "Views/SettingsWindow/Controls/PopUpPicker.h"
#include "Views/SettingsWindow/Controls/SegmentedPicker.h"
#include "Views/SettingsWindow/Controls/SettingsSection.h"
#include "Views/SettingsWindow/Controls/SymbolLabel.h"
#include "Views/Shell/NamedImages.h"
#include "Views/Shell/SceneColorScheme.h"
#include "Views/Shell/SceneLanguage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace lumaro {

namespace {

// One fixed width for the title column makes the status texts of the three rows start at the same
// x position, whatever the title lengths in the current language.
constexpr int setupTitleWidth = 190;

// The picker works with plain ints, so the modes are cast here and cast back in its callback. The
// order is that of allAppearanceModes, which showState() also walks for the titles; both must keep
// the same order or a segment would carry another mode's name.
std::vector<int> appearanceValues()
{
    std::vector<int> values;
    values.reserve(allAppearanceModes.size());
    for (AppearanceMode mode : allAppearanceModes)
        values.push_back(int(mode));
    return values;
}

}  // namespace

// One row of the setup status: the checked thing with its symbol, how it stands, and a way to its tab.
class SetupStatusRow final : public QWidget {
public:
    // The row starts without text. It stays blank until show() is called with a status, which the
    // page does at the end of its constructor.
    explicit SetupStatusRow(QWidget* parent)
        : QWidget(parent)
        , m_title(new SymbolLabel(this))
        , m_status(new QLabel(this))
        , m_button(new QPushButton(this))
    {
        m_title->setFixedWidth(setupTitleWidth);
        m_status->setWordWrap(true);
        // Plain text keeps QLabel from guessing at rich text, so a status containing something
        // like a tag is shown literally.
        m_status->setTextFormat(Qt::PlainText);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 2, 0, 2);
        layout->setSpacing(10);
        layout->addWidget(m_title);
        // The stretch gives the status all spare width, which keeps the buttons at the right edge
        // and leaves the text room to wrap.
        layout->addWidget(m_status, 1);
        layout->addWidget(m_button);
    }

    QPushButton* button() const { return m_button; }

    // Fills the row from a status and may be called again at any time. It shares its name with
    // QWidget::show() and hides it, so a call without arguments on a SetupStatusRow pointer does
    // not compile.
    void show(
        const GeneralSettingsView::SetupStatus& status, const Localizer& localizer, const QPalette& palette)
    {
        const QColor color
            = status.needsAttention ? PageStyle::warning(palette) : PageStyle::success(palette);
        // The title and the button title arrive as untranslated keys and are looked up here,
        // whereas status.status is already translated and is used as it is. Passing a translated
        // title would look it up a second time.
        const QString title = localizer.text(status.title);
        m_title->setContent(QString::fromLatin1(status.symbol), title, color, font());
        m_status->setText(status.status);
        m_status->setFont(PageStyle::captionFont());
        PageStyle::setTextColor(m_status, PageStyle::secondaryText(palette));
        m_button->setText(localizer.text(status.buttonTitle));
        // Two rows may share a button title; the row's subject and state tell them apart.
        m_button->setAccessibleDescription(AccessibleNames::subjectAndState(title, status.status, localizer));
    }

private:
    SymbolLabel* m_title;
    QLabel* m_status;
    QPushButton* m_button;
};

// The appearance picker's callback holds a reference to the settings store, not a copy, so the
// store has to outlive this view.
GeneralSettingsView::GeneralSettingsView(
    const SettingsWindowEnvironment& environment, PlainTabBinding selectedTab, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_selectedTab(selectedTab)
    , m_setupSection(new SettingsSection)
    , m_startupSection(new SettingsSection)
    , m_updatesSection(new SettingsSection)
    , m_appearanceSection(new SettingsSection)
    , m_launchAtLogin(new QCheckBox)
    , m_hideDockIcon(new QCheckBox)
    , m_showMenuBarIcon(new QCheckBox)
    , m_launchAtLoginNote(new SymbolLabel)
    , m_trayNote(new SymbolLabel)
    , m_openLoginItems(new QPushButton)
    , m_updatesTitle(new QLabel)
    , m_updatesDescription(new QLabel)
    , m_checkForUpdates(new QPushButton)
    , m_appearance(new SegmentedPicker(appearanceValues(),
          [&store = environment.settingsStore](int mode) { store.setAppearance(AppearanceMode(mode)); }))
    , m_languageTitle(new QLabel)
    , m_language(new PopUpPicker)
{
    makeSetupSection();
    makeStartupSection();
    makeUpdatesSection();
    makeAppearanceSection();
    SettingsSection::stackInPage(
        this, {m_setupSection, m_startupSection, m_updatesSection, m_appearanceSection});
    // Signals are connected and the state drawn last, because showState() touches widgets from all
    // four sections and dereferences the setup rows, which exist only after makeSetupSection().
    showStateOnChanges();
    showState();
}

void GeneralSettingsView::makeSetupSection()
{
    // Each button only switches tabs.
    for (auto& row : m_setupRows) {
        // The loop variable is a reference, so the new row is stored in m_setupRows itself, where
        // showState() finds it by index.
        row = new SetupStatusRow(m_setupSection);
        m_setupSection->addRow(row);
    }
    // The index ties everything together: 0 is accessibility, 1 screens, 2 shortcuts, here, in
    // setupNames and in showState(). The tabs also repeat those named in the results of the three
    // status functions, so a change of target belongs in both places. A further row needs an entry
    // in both arrays, since the loop below runs to the size of m_setupRows.
    const QString setupTabs[] = {PreferencesTabSelection::windows, PreferencesTabSelection::screens,
        PreferencesTabSelection::cursorAndApps};
    const char* setupNames[] = {"setupAccessibilityButton", "setupScreensButton", "setupShortcutsButton"};
    for (std::size_t i = 0; i < m_setupRows.size(); ++i) {
        m_setupRows[i]->button()->setObjectName(QString::fromLatin1(setupNames[i]));
        // The tab is copied into the lambda because setupTabs is a local array that is gone by the
        // time anyone clicks.
        connect(m_setupRows[i]->button(), &QPushButton::clicked, this,
            [this, tab = setupTabs[i]] { m_selectedTab.setValue(tab); });
    }
}

void GeneralSettingsView::makeStartupSection()
{
    m_launchAtLogin->setObjectName(QStringLiteral("launchAtLoginToggle"));
    m_launchAtLoginNote->setObjectName(QStringLiteral("launchAtLoginNote"));
    m_hideDockIcon->setObjectName(QStringLiteral("hideDockIconToggle"));
    m_showMenuBarIcon->setObjectName(QStringLiteral("showMenuBarIconToggle"));
    auto* switches = new QHBoxLayout;
    switches->setSpacing(18);
    // Equal stretch gives the three switches columns of equal weight.
    for (QCheckBox* toggle : {m_launchAtLogin, m_hideDockIcon, m_showMenuBarIcon})
        switches->addWidget(toggle, 1);
    auto* note = new QHBoxLayout;
    note->addWidget(m_launchAtLoginNote, 1);
    note->addWidget(m_openLoginItems);
    m_openLoginItems->setObjectName(QStringLiteral("openLoginItemsButton"));
    m_trayNote->setObjectName(QStringLiteral("trayNote"));
    auto* startup = new QVBoxLayout;
    startup->addLayout(switches);
    startup->addLayout(note);
    startup->addWidget(m_trayNote);
    m_startupSection->addRow(startup);
    // A switch acts on the change of its state, which a click, a key and an assistive technology's toggle
    // all make once; the page's own redraws change it with its signals blocked.
    connect(m_launchAtLogin, &QCheckBox::toggled, this, [this](bool on) {
        // The redraw that follows sets the box from the controller's status and not from the
        // click. If the status becomes requiresApproval, the box stays ticked and the note with
        // its button appears; if it ends up neither enabled nor requiresApproval, the tick is
        // taken back.
        m_environment.launchAtLoginController.setEnabled(on);
        showState();
    });
    connect(m_hideDockIcon, &QCheckBox::toggled, this, [this](bool on) {
        m_environment.settingsStore.setHideDockIcon(on);
        showState();
    });
    connect(m_showMenuBarIcon, &QCheckBox::toggled, this, [this](bool on) {
        m_environment.settingsStore.setShowMenuBarIcon(on);
        showState();
    });
    connect(m_openLoginItems, &QPushButton::clicked, this,
        [this] { m_environment.launchAtLoginController.openSystemSettings(); });
}

void GeneralSettingsView::makeUpdatesSection()
{
    auto* updates = new QHBoxLayout;
    updates->setSpacing(12);
    auto* updatesText = new QVBoxLayout;
    updatesText->setSpacing(3);
    updatesText->addWidget(m_updatesTitle);
    updatesText->addWidget(m_updatesDescription);
    m_updatesDescription->setWordWrap(true);
    updates->addLayout(updatesText, 1);
    updates->addWidget(m_checkForUpdates);
    m_checkForUpdates->setObjectName(QStringLiteral("checkForUpdatesButton"));
    m_updatesDescription->setObjectName(QStringLiteral("updatesDescription"));
    m_updatesSection->addRow(updates);
    // No check for a missing feed or a running update is needed here, as showState() disables the
    // button whenever the controller cannot check, and a disabled button emits no click.
    connect(m_checkForUpdates, &QPushButton::clicked, this,
        [this] { m_environment.updateController.checkForUpdates(); });
}

void GeneralSettingsView::makeAppearanceSection()
{
    // Both pickers assign to the store directly.
    m_appearance->setObjectName(QStringLiteral("appearancePicker"));
    m_appearanceSection->addRow(m_appearance);
    auto* language = new QHBoxLayout;
    language->addWidget(m_languageTitle);
    language->addWidget(m_language, 1);
    m_language->setObjectName(QStringLiteral("languagePicker"));
    m_languageTitle->setBuddy(m_language);
    // Items get their raw language value as data and no text yet. showState() writes the names, so
    // a language switch relabels the items without rebuilding the list or losing the selection.
    for (AppLanguage each : allAppLanguages)
        m_language->addItem(QString(), rawValue(each));
    // QComboBox emits activated for a user's choice only, not for setCurrentIndex(), so the redraw
    // can move the selection without writing to the store and needs no signal blocker.
    connect(m_language, &QComboBox::activated, this, [this](int index) {
        if (const auto picked = appLanguageFromRawValue(m_language->itemData(index).toString()))
            m_environment.settingsStore.setLanguage(*picked);
    });
    m_appearanceSection->addRow(language);
}

// Connects whatever showState() reads and that announces its changes. A new value read there needs
// its signal added here, or the page goes stale until something else triggers a redraw.
void GeneralSettingsView::showStateOnChanges()
{
    // One full redraw serves all signals, which spares working out which widgets depend on which
    // service. Passing this as the context object ends the connections when the view is destroyed.
    const auto show = [this] { showState(); };
    SettingsStore& store = m_environment.settingsStore;
    connect(&store, &SettingsStore::hideDockIconChanged, this, show);
    connect(&store, &SettingsStore::showMenuBarIconChanged, this, show);
    connect(&store, &SettingsStore::appearanceChanged, this, show);
    connect(&store, &SettingsStore::languageChanged, this, show);
    connect(&m_environment.launchAtLoginController, &LaunchAtLoginController::statusChanged, this, show);
    connect(
        &m_environment.launchAtLoginController, &LaunchAtLoginController::errorMessageChanged, this, show);
    connect(&m_environment.screenManager, &ScreenManager::displaysChanged, this, show);
    connect(&m_environment.hotkeyManager, &HotkeyManager::registrationStateChanged, this, show);
    connect(
        &m_environment.permissionController, &AccessibilityPermissionController::statusChanged, this, show);
    connect(&m_environment.updateController, &AppUpdateController::canCheckForUpdatesChanged, this, show);
    // Language and colour scheme changes need the full redraw too, since translated texts, text
    // colours and icons are set as finished values and do not follow by themselves.
    connect(&m_environment.language, &SceneLanguage::changed, this, show);
    connect(&m_environment.colorScheme, &SceneColorScheme::changed, this, show);
}

void GeneralSettingsView::showEvent(QShowEvent* event)
{
    // An approval or a change made in the desktop's own settings shows when the user comes back.
    m_environment.launchAtLoginController.refresh();
    // No signal tells the page that a tray host has come or gone, so the question is asked again
    // whenever the page is shown.
    showTrayNote();
    QWidget::showEvent(event);
}

// Kept apart from showState() so that showEvent() can renew this one line without redrawing the
// page. It reads the store and not the checkbox, so it does not depend on the order of the redraw.
void GeneralSettingsView::showTrayNote()
{
    const Localizer& localizer = m_environment.language.localizer();
    const QPalette palette = SceneColorScheme::palette(m_environment.colorScheme.colorScheme());
    // The environment's hasTrayHost is a callable that may be empty. An empty one counts as a tray
    // being present, so the warning appears only when a real check has answered false.
    const bool hasTrayHost = !m_environment.hasTrayHost || m_environment.hasTrayHost();
    const TrayNote note = trayNote(m_environment.settingsStore.showMenuBarIcon(), hasTrayHost, localizer);
    const bool noTray = note.kind == TrayNote::Kind::noTray;
    // The content is set even when the line is hidden, which leaves no text from an earlier state
    // behind.
    m_trayNote->setVisible(note.kind != TrayNote::Kind::none);
    // A missing tray is a warning with a triangle; an icon the user switched off is a choice, so
    // it gets the quieter info symbol and secondary colour.
    m_trayNote->setContent(
        noTray ? QStringLiteral("exclamationmark.triangle") : QStringLiteral("info.circle"), note.text,
        noTray ? PageStyle::warning(palette) : PageStyle::secondaryText(palette), PageStyle::captionFont());
}

// Redraws everything from the services and keeps no record of what was shown before, so it can run
// any number of times and in answer to any signal. It must not write to a service, because many of
// its calls come from their change signals.
void GeneralSettingsView::showState()
{
    const Localizer& localizer = m_environment.language.localizer();
    const QPalette palette = SceneColorScheme::palette(m_environment.colorScheme.colorScheme());
    const SettingsStore& store = m_environment.settingsStore;

    // QT_TRANSLATE_NOOP merely marks the literal for the translation tools and yields it
    // unchanged; the lookup happens in localizer.text() on each redraw, which is how a new
    // language takes effect.
    m_setupSection->setTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Setup Status")));
    m_setupRows[0]->show(
        accessibilityStatus(m_environment.permissionController.status(), localizer), localizer, palette);
    m_setupRows[1]->show(screensStatus(m_environment.screenManager.managedDisplays().size(),
                             m_environment.screenManager.displays().size(), localizer),
        localizer, palette);
    m_setupRows[2]->show(
        shortcutsStatus(m_environment.hotkeyManager.registrationState(), localizer), localizer, palette);

    m_startupSection->setTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Startup & Visibility")));
    const LaunchAtLoginStatus loginStatus = m_environment.launchAtLoginController.status();
    m_launchAtLogin->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Launch at Login")));
    m_launchAtLogin->setEnabled(loginStatus != LaunchAtLoginStatus::unavailable);
    m_hideDockIcon->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Hide Dock Icon")));
    m_showMenuBarIcon->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Show Menu Bar Icon")));
    {
        // Without the blockers, setChecked() would emit toggled on a changed value, and the
        // handlers would write it back as if the user had switched it. For example, a login item
        // turned off elsewhere would lead to setEnabled(false) from a mere redraw. The braces end
        // the blocking right after the three calls.
        const QSignalBlocker launchBlocker(m_launchAtLogin);
        const QSignalBlocker dockBlocker(m_hideDockIcon);
        const QSignalBlocker trayBlocker(m_showMenuBarIcon);
        // Waiting for approval counts as on, because launching at login has been asked for; the
        // note further down says what is still to be done.
        m_launchAtLogin->setChecked(loginStatus == LaunchAtLoginStatus::enabled
            || loginStatus == LaunchAtLoginStatus::requiresApproval);
        m_hideDockIcon->setChecked(store.hideDockIcon());
        m_showMenuBarIcon->setChecked(store.showMenuBarIcon());
    }
    m_showMenuBarIcon->setToolTip(trayIconHelp(localizer));
    // The tooltip reaches pointer users, and the same words as an accessible description reach
    // screen readers.
    m_showMenuBarIcon->setAccessibleDescription(trayIconHelp(localizer));
    showTrayNote();

    const LaunchAtLoginNote note
        = launchAtLoginNote(loginStatus, m_environment.launchAtLoginController.unavailableReason(),
            m_environment.launchAtLoginController.errorMessage(), localizer);
    m_launchAtLoginNote->setVisible(note.kind != LaunchAtLoginNote::Kind::none);
    m_launchAtLoginNote->setContent(QStringLiteral("exclamationmark.triangle"), note.text,
        PageStyle::warning(palette), PageStyle::captionFont());
    // The button to the system's settings appears just for a pending approval. An unavailable
    // service or an error shows its text without the button.
    m_openLoginItems->setVisible(note.kind == LaunchAtLoginNote::Kind::needsApproval);
    m_openLoginItems->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Open Login Items")));
    // The icon is drawn for the given palette, so it has to be made anew when the colour scheme
    // changes.
    m_openLoginItems->setIcon(NamedImages::symbolIcon(QStringLiteral("arrow.up.right.square"), palette));

    m_updatesSection->setTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Updates")));
    QFont medium = font();
    medium.setWeight(QFont::Medium);
    m_updatesTitle->setFont(medium);
    m_updatesTitle->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Automatic Updates")));
    // Two separate questions are asked of the controller: whether there is a feed decides the
    // wording, and whether it can check right now decides if the button is enabled.
    const bool hasFeed = m_environment.updateController.hasUpdateFeed();
    m_updatesDescription->setText(hasFeed
            ? localizer.text(QT_TRANSLATE_NOOP(
                "Lumaro", "Lumaro checks for signed updates automatically and asks before installing."))
            : localizer.text(QT_TRANSLATE_NOOP("Lumaro",
                "This build does not update itself. Install new versions the way you installed this one.")));
    m_updatesDescription->setFont(PageStyle::captionFont());
    PageStyle::setTextColor(m_updatesDescription, PageStyle::secondaryText(palette));
    m_checkForUpdates->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Check for Updates...")));
    m_checkForUpdates->setIcon(
        NamedImages::symbolIcon(QStringLiteral("arrow.triangle.2.circlepath"), palette));
    m_checkForUpdates->setEnabled(m_environment.updateController.canCheckForUpdates());
    // A button that can never work says why; one that is busy for a moment needs no words.
    const QString noFeed = hasFeed ? QString()
                                   : localizer.text(QT_TRANSLATE_NOOP("Lumaro",
                                       "This build has no update source, so there is nothing to check."));
    // With a feed the string is empty, which also clears an explanation set by an earlier call.
    m_checkForUpdates->setToolTip(noFeed);
    m_checkForUpdates->setAccessibleDescription(noFeed);

    m_appearanceSection->setTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Appearance")));
    // Built in the order of allAppearanceModes, the same as the values given to the picker in the
    // constructor, so the titles and values pair up by position.
    QStringList appearances;
    for (AppearanceMode mode : allAppearanceModes)
        appearances << localizer.text(titleKey(mode));
    m_appearance->setTitles(appearances, localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Appearance")));
    m_appearance->setValue(int(store.appearance()));
    m_languageTitle->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Language")));
    m_language->setAccessibleName(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Language")));
    // Only the item texts change here. The raw value in the item data stays, and both the pick
    // handler and findData() below rely on it.
    for (int i = 0; i < m_language->count(); ++i) {
        if (const auto language = appLanguageFromRawValue(m_language->itemData(i).toString()))
            m_language->setItemText(i, localizer.text(titleKey(*language)));
    }
    // findData() returns -1 when no item carries the stored language, and index -1 would leave the
    // box blank. The maximum with 0 selects the first item instead; a match at index 3 stays 3.
    m_language->setCurrentIndex(std::max(m_language->findData(rawValue(store.language())), 0));
}

// Any status other than authorized is treated as missing permission, so a further status value
// would also ask for attention. Title and button title are returned as keys, the status text
// already translated, as SetupStatusRow::show() expects.
GeneralSettingsView::SetupStatus GeneralSettingsView::accessibilityStatus(
    AccessibilityPermissionStatus status, const Localizer& localizer)
{
    if (status == AccessibilityPermissionStatus::authorized)
        return {QT_TRANSLATE_NOOP("Lumaro", "Accessibility"),
            localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Allowed")), "checkmark.circle.fill", false,
            QT_TRANSLATE_NOOP("Lumaro", "Review"), PreferencesTabSelection::windows};
    return {QT_TRANSLATE_NOOP("Lumaro", "Accessibility"),
        localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Required for minimized windows and window control")),
        "lock.fill", true, QT_TRANSLATE_NOOP("Lumaro", "Allow"), PreferencesTabSelection::windows};
}

// Having no managed display is what calls for attention; a partial count does not. So 1 managed of
// 3 detected shows the checkmark, while 0 of 3 and 0 of 0 both show the triangle.
GeneralSettingsView::SetupStatus GeneralSettingsView::screensStatus(
    std::size_t managed, std::size_t detected, const Localizer& localizer)
{
    // The casts match the %lld placeholders, which stand for managed first and detected second.
    return {QT_TRANSLATE_NOOP("Lumaro", "Screens"),
        localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%lld managed of %lld detected"),
            {qlonglong(managed), qlonglong(detected)}),
        managed == 0 ? "exclamationmark.triangle.fill" : "checkmark.circle.fill", managed == 0,
        QT_TRANSLATE_NOOP("Lumaro", "Manage"), PreferencesTabSelection::screens};
}

GeneralSettingsView::SetupStatus GeneralSettingsView::shortcutsStatus(
    const HotkeyRegistrationState& state, const Localizer& localizer)
{
    // A single failure marks the row, even if other shortcuts registered. The wording is left to
    // globalShortcutStatus(), which reads the same state, so mark and text agree on failures.
    const bool failed = !state.failures.empty();
    return {QT_TRANSLATE_NOOP("Lumaro", "Global Shortcuts"), globalShortcutStatus(state, localizer),
        failed ? "exclamationmark.triangle.fill" : "checkmark.circle.fill", failed,
        QT_TRANSLATE_NOOP("Lumaro", "Review"), PreferencesTabSelection::cursorAndApps};
}

// The cases run from the simplest to the most mixed, and their order matters. With 5 registered
// and no failures the text is "5 global shortcuts active"; with 5 registered and 2 failures that
// each name a command it is "5 active, 2 unavailable".
QString GeneralSettingsView::globalShortcutStatus(
    const HotkeyRegistrationState& state, const Localizer& localizer)
{
    const auto registered = qlonglong(state.registeredCommands.size());
    if (state.registeredCommands.empty() && state.failures.empty())
        return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Global shortcuts are inactive"));
    if (state.failures.empty())
        return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%lld global shortcuts active"), {registered});
    // A failure that names no command concerns the monitoring as a whole and not one shortcut. It
    // therefore takes precedence over the counts, and the first such failure supplies the status
    // number in the message.
    const auto withoutCommand
        = std::ranges::find_if(state.failures, [](const auto& failure) { return !failure.command; });
    if (withoutCommand != state.failures.end())
        return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Global shortcut monitoring could not start (%d)."),
            {withoutCommand->status});
    return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%lld active, %lld unavailable"),
        {registered, qlonglong(state.failures.size())});
}

GeneralSettingsView::TrayNote GeneralSettingsView::trayNote(
    bool showsTrayIcon, bool hasTrayHost, const Localizer& localizer)
{
    using Kind = TrayNote::Kind;
    // The switched-off icon is tested first, so a missing tray is not mentioned to someone who
    // does not want the icon anyway.
    if (!showsTrayIcon)
        return {Kind::iconOff, trayIconHelp(localizer)};
    if (!hasTrayHost)
        return {Kind::noTray,
            localizer.text(QT_TRANSLATE_NOOP(
                "Lumaro", "No tray was found on this desktop. Launching Lumaro again opens this window."))};
    // The icon is on and a tray is there, so there is nothing to say.
    return {};
}

// Shared by the switch's tooltip, its accessible description and the note under the switches, so
// the three always say the same.
QString GeneralSettingsView::trayIconHelp(const Localizer& localizer)
{
    return localizer.text(
        QT_TRANSLATE_NOOP("Lumaro", "Without the tray icon, launching Lumaro again opens this window."));
}

// Picks one note by precedence: a pending approval, then an unavailable service, then an error. An
// error message that exists alongside either of the first two is not shown.
GeneralSettingsView::LaunchAtLoginNote GeneralSettingsView::launchAtLoginNote(LaunchAtLoginStatus status,
    const std::optional<QString>& unavailableReason, const std::optional<QString>& errorMessage,
    const Localizer& localizer)
{
    using Kind = LaunchAtLoginNote::Kind;
    if (status == LaunchAtLoginStatus::requiresApproval)
        return {Kind::needsApproval,
            localizer.text(
                QT_TRANSLATE_NOOP("Lumaro", "Launch at Login needs approval in System Settings."))};
    // The service's own words say what to fix (a folder that cannot be written to, say).
    if (status == LaunchAtLoginStatus::unavailable)
        return {Kind::unavailable,
            unavailableReason.value_or(localizer.text(
                QT_TRANSLATE_NOOP("Lumaro", "Launch at Login is unavailable for this app build.")))};
    // Reached when the service is available and not waiting for approval. The message is passed on
    // as the controller worded it, without a lookup in the localizer.
    if (errorMessage)
        return {Kind::error, *errorMessage};
    return {};
}

}  // namespace lumaro
