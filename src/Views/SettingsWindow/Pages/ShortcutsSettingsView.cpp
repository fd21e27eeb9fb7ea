/*
 * The constructor builds the lasting widgets once, and redraw then fills the whole page with
 * texts, colours and chords, calling showGroup for each group block. A change made in a picker
 * goes to the settings store, whose signal leads back to redraw, so no code here copies the new
 * value to the other widgets. Chips and failure rows are the exception: showGroup discards them
 * and makes new ones each time. The static functions at the end turn a registration state or a
 * single failure into words and read nothing but their arguments.
 */
#include "Views/SettingsWindow/Pages/ShortcutsSettingsView.h"

#include "Platform/Localizer.h"
#include "Services/Shortcuts/KeyboardShortcutSettingsOpening.h"
#include "Settings/SettingsStore.h"
#include "Settings/ShortcutText.h"
#include "Views/SettingsWindow/Controls/AccessibleNames.h"
#include "Views/SettingsWindow/Controls/ModifierPicker.h"
#include "Views/SettingsWindow/Controls/PageStyle.h"
#include "Views/SettingsWindow/Controls/SegmentedPicker.h"
#include "Views/SettingsWindow/Controls/SettingsSection.h"
#include "Views/SettingsWindow/Controls/ShortcutChip.h"
#include "Views/SettingsWindow/Controls/SymbolLabel.h"
#include "Views/Shell/NamedImages.h"
#include "Views/Shell/SceneColorScheme.h"
#include "Views/Shell/SceneLanguage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumaro {

namespace {

// Keys too long for the line of their call.
constexpr const char* appFinderExplanation = QT_TRANSLATE_NOOP("Lumaro",
    "Use this combination with A–Z to find apps. Press the same letter or Up and Down to cycle matches.");

// Fixed widths keep the titles and pickers of the three group blocks in straight columns, since
// each block has a layout of its own and would otherwise size them by its own texts.
constexpr int groupTitleWidth = 86;
constexpr int groupPickerWidth = 140;
constexpr int appFinderTitleWidth = 74;
constexpr int modifierCountWidth = 118;
constexpr int appFinderPickerWidth = 100;

// Returns the untranslated key, marked for the translation tools. The caller passes it to the
// localizer on each redraw, so a change of language reaches it.
const char* groupTitle(HotkeyGroup group)
{
    switch (group) {
    case HotkeyGroup::screenID: return QT_TRANSLATE_NOOP("Lumaro", "Screen ID");
    case HotkeyGroup::screenSwitch: return QT_TRANSLATE_NOOP("Lumaro", "Direction");
    case HotkeyGroup::overlay: return QT_TRANSLATE_NOOP("Lumaro", "Visuals");
    }
    // Reached only by a value that is none of the enumerators. Leaving out a default case lets the
    // compiler warn when a new group has no title.
    return "";
}

// Fuller than groupTitle because it is spoken without the page around it: showGroup joins it with
// the picker's position, as in "Screen ID Shortcuts, First Modifier".
const char* groupAccessibilityName(HotkeyGroup group)
{
    switch (group) {
    case HotkeyGroup::screenID: return QT_TRANSLATE_NOOP("Lumaro", "Screen ID Shortcuts");
    case HotkeyGroup::screenSwitch: return QT_TRANSLATE_NOOP("Lumaro", "Screen Switching Shortcuts");
    case HotkeyGroup::overlay: return QT_TRANSLATE_NOOP("Lumaro", "Visual Shortcuts");
    }
    return "";
}

// The title of a group's picker, which only a screen reader reads.
const char* modifierPositionTitle(int position)
{
    return position == 0 ? QT_TRANSLATE_NOOP("Lumaro", "First Modifier")
                         : QT_TRANSLATE_NOOP("Lumaro", "Second Modifier");
}

// Finds the group whose chord a pointer command uses. Everything that is neither a jump in a
// direction nor one of the two visuals falls to the screen ID group, so pass only pointer
// commands: a letter command would be given that group's chord too.
HotkeyGroup groupOf(const HotkeyCommand& command)
{
    switch (command.kind()) {
    case HotkeyCommand::Kind::jumpLeft:
    case HotkeyCommand::Kind::jumpRight:
    case HotkeyCommand::Kind::jumpUp:
    case HotkeyCommand::Kind::jumpDown: return HotkeyGroup::screenSwitch;
    case HotkeyCommand::Kind::showOverlay:
    case HotkeyCommand::Kind::findCursor: return HotkeyGroup::overlay;
    default: return HotkeyGroup::screenID;
    }
}

// Removes the rows of a layout; they go once the event that redraws them has ended.
void clear(QLayout* layout)
{
    // takeAt gives up the layout's hold on the item and returns null once the layout is empty,
    // which ends the loop. Deleting the item leaves its widget alive, so the widget is dealt with
    // separately.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deferred deletion waits for the event loop, so the widget is hidden now; otherwise
            // the old row would stay visible beside its replacement until then.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// A flat button that shows its frame under the pointer. Strong focus lets it take the keyboard
// focus by click as well as by Tab. The caller must set an accessible name, because the button has
// only an icon.
QToolButton* iconButton(const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

}  // namespace

// The view keeps a reference to the environment, not a copy, so the environment must outlive it.
// The widgets made here have no parent yet; they get one when they are put into a section, a row
// or the page.
ShortcutsSettingsView::ShortcutsSettingsView(const SettingsWindowEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_moveCursor(new SettingsSection)
    , m_findApp(new SettingsSection)
    , m_registrationStatus(new SymbolLabel)
    , m_modifiersTitle(new QLabel)
    , m_modifierCount(new SegmentedPicker({2, 3},
          [&store = environment.settingsStore](int count) { store.setAppFinderModifierCount(count); }))
    , m_appFinderPickers {new ModifierPicker, new ModifierPicker, new ModifierPicker}
    , m_chordPreview(new QLabel)
    , m_explanation(new QLabel)
    , m_appFinderStatus(new SymbolLabel)
{
    m_moveCursor->setObjectName(QStringLiteral("shortcuts.moveCursor"));
    m_findApp->setObjectName(QStringLiteral("shortcuts.appFinder"));
    m_registrationStatus->setObjectName(QStringLiteral("shortcuts.registrationStatus"));
    m_registrationStatus->setWordWrap(false);
    m_moveCursor->setHeaderAccessory(m_registrationStatus);
    // Each call also appends to m_groups, which redraw walks, so the blocks must be made before
    // the first redraw. The order of allHotkeyGroups is their order on the page.
    for (HotkeyGroup group : allHotkeyGroups)
        m_moveCursor->addRow(makeGroupBlock(group));
    m_findApp->addRow(makeAppFinderRows());

    SettingsSection::stackInPage(this, {m_moveCursor, m_findApp});

    // One slot serves all five signals, because language and colours touch every text and a chord
    // touches pickers, chips and warnings together. The call at the end gives the widgets their
    // first content; until then the labels and pickers are blank.
    const auto redraw = [this] { this->redraw(); };
    connect(&environment.settingsStore, &SettingsStore::hotkeySettingsChanged, this, redraw);
    connect(&environment.settingsStore, &SettingsStore::appFinderSettingsChanged, this, redraw);
    connect(&environment.hotkeyManager, &HotkeyManager::registrationStateChanged, this, redraw);
    connect(&environment.language, &SceneLanguage::changed, this, redraw);
    connect(&environment.colorScheme, &SceneColorScheme::changed, this, redraw);
    redraw();
}

// Lays out one group: title, two pickers and chips on a line, then the screen reader warning, then
// a layout that stays empty until a shortcut is refused. Texts and chords come later from
// showGroup.
QWidget* ShortcutsSettingsView::makeGroupBlock(HotkeyGroup group)
{
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("shortcuts.group.") + rawValue(group));
    // The values follow the field order of GroupBlock. The widgets belong to the block widget from
    // the start, while the failure layout has no owner until it is added to the block's layout
    // below.
    GroupBlock parts {group, new QLabel(block), new QLabel(block),
        {new ModifierPicker(block), new ModifierPicker(block)}, new QWidget(block), new SymbolLabel(block),
        new QVBoxLayout};
    parts.title->setFont(PageStyle::bodyFont(QFont::Medium));
    parts.title->setFixedWidth(groupTitleWidth);
    auto* chips = new QHBoxLayout(parts.chips);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(12);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(parts.title);
    row->addWidget(parts.pickers[0]);
    row->addWidget(parts.plus);
    row->addWidget(parts.pickers[1]);
    // The fixed space is the least gap between pickers and chips; the stretch after it takes the
    // remaining width and pushes the chips to the right edge.
    row->addSpacing(12);
    row->addStretch(1);
    row->addWidget(parts.chips);
    for (int position = 0; position < 2; ++position) {
        parts.pickers[position]->setFixedWidth(groupPickerWidth);
        parts.pickers[position]->setObjectName(rawValue(group)
            + (position == 0 ? QStringLiteral(".firstModifier") : QStringLiteral(".secondModifier")));
    }
    parts.failureRows->setContentsMargins(0, 0, 0, 0);
    parts.failureRows->setSpacing(6);

    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(6);
    layout->addLayout(row);
    layout->addWidget(parts.screenReaderWarning);
    layout->addLayout(parts.failureRows);
    // Stores a copy, which is enough because the struct holds just the group and pointers; the
    // widgets themselves stay with the block.
    m_groups.push_back(parts);
    return block;
}

// Builds the App Finder's controls, which are members and not a GroupBlock, since there is one
// such row and its chord can have two or three modifiers.
QWidget* ShortcutsSettingsView::makeAppFinderRows()
{
    auto* rows = new QWidget;
    m_modifierCount->setObjectName(QStringLiteral("shortcuts.appFinder.modifierCount"));
    m_modifierCount->setFixedWidth(modifierCountWidth);
    m_modifiersTitle->setFixedWidth(appFinderTitleWidth);
    m_chordPreview->setObjectName(QStringLiteral("shortcuts.appFinder.chordPreview"));
    m_chordPreview->setFont(PageStyle::monospacedFont(13, QFont::Medium));
    m_chordPreview->setTextFormat(Qt::PlainText);
    m_explanation->setFont(PageStyle::captionFont());
    m_explanation->setWordWrap(true);
    m_appFinderStatus->setObjectName(QStringLiteral("shortcuts.appFinder.status"));

    auto* modifiers = new QHBoxLayout;
    modifiers->setSpacing(8);
    modifiers->addWidget(m_modifiersTitle);
    modifiers->addWidget(m_modifierCount);
    // All three pickers are placed here, whatever the chord's present size. Positions count from
    // zero but the object names from one, so the first picker is "shortcuts.appFinder.modifier1".
    for (std::size_t position = 0; position < m_appFinderPickers.size(); ++position) {
        m_appFinderPickers[position]->setFixedWidth(appFinderPickerWidth);
        m_appFinderPickers[position]->setObjectName(
            QStringLiteral("shortcuts.appFinder.modifier%1").arg(position + 1));
        modifiers->addWidget(m_appFinderPickers[position]);
    }
    modifiers->addStretch(1);
    modifiers->addWidget(m_chordPreview);

    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);
    layout->addLayout(modifiers);
    layout->addWidget(m_explanation);
    layout->addWidget(m_appFinderStatus);
    return rows;
}

// Rewrites the page from the current state without asking what changed, so it can be called at any
// time after construction. Localizer, palette and registration state are fetched anew on each
// call.
void ShortcutsSettingsView::redraw()
{
    const Localizer& localizer = m_environment.language.localizer();
    const QPalette palette = SceneColorScheme::palette(m_environment.colorScheme.colorScheme());
    const HotkeyRegistrationState& state = m_environment.hotkeyManager.registrationState();
    SettingsStore& store = m_environment.settingsStore;

    m_moveCursor->setTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Move Cursor")));
    const Status registration = registrationStatus(state, localizer);
    m_registrationStatus->setContent(registration.symbol, registration.text,
        registration.warns ? PageStyle::warning(palette) : PageStyle::secondaryText(palette),
        PageStyle::captionFont());
    for (GroupBlock& block : m_groups)
        showGroup(block);

    m_findApp->setTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Find App")));
    m_modifiersTitle->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Modifiers")));
    const ModifierChord chord = store.appFinderSettings().modifiers;
    // The titles stand in the same order as the values {2, 3} given to the picker in the
    // constructor, so a chord of two modifiers selects "2 Keys".
    m_modifierCount->setTitles({localizer.text(QT_TRANSLATE_NOOP("Lumaro", "2 Keys")),
                                   localizer.text(QT_TRANSLATE_NOOP("Lumaro", "3 Keys"))},
        localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Modifier Count")));
    m_modifierCount->setValue(int(chord.size()));
    // Reading and writing go through the store and not through the chord copied above, so a choice
    // made after this redraw is checked against the settings of that moment.
    ModifierPicker::showChord(
        m_appFinderPickers, [&store] { return store.appFinderSettings().modifiers; },
        [&store](int at, HotkeyModifier modifier) { store.setAppFinderModifier(at, modifier); },
        [&localizer](int position) {
            // The position counts from zero and the spoken number from one: position 0 becomes
            // "Modifier 1". The cast matches the %lld in the key.
            return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Modifier %lld"), {qlonglong(position + 1)});
        },
        [&localizer](int position) {
            return AccessibleNames::chordPosition(
                localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Find App")), position, localizer);
        });
    // The range A–Z takes the place of the last key, because the same chord serves every letter.
    m_chordPreview->setText(ShortcutText::chord(chord, QStringLiteral("A\u2013Z")));
    PageStyle::setTextColor(m_chordPreview, PageStyle::secondaryText(palette));
    m_explanation->setText(localizer.text(appFinderExplanation));
    PageStyle::setTextColor(m_explanation, PageStyle::secondaryText(palette));
    const Status appFinder = appFinderStatus(state, localizer);
    m_appFinderStatus->setContent(appFinder.symbol, appFinder.text,
        appFinder.warns ? PageStyle::warning(palette) : PageStyle::secondaryText(palette),
        PageStyle::captionFont());
}

// Refills one block. Title, plus sign, pickers and warning are updated in place, while chips and
// failure rows are built anew from the manager's commands.
void ShortcutsSettingsView::showGroup(GroupBlock& block)
{
    const Localizer& localizer = m_environment.language.localizer();
    const QPalette palette = SceneColorScheme::palette(m_environment.colorScheme.colorScheme());
    const HotkeyRegistrationState& state = m_environment.hotkeyManager.registrationState();
    SettingsStore& store = m_environment.settingsStore;
    const HotkeySettings& settings = store.hotkeySettings();
    const HotkeyGroup group = block.group;
    const QString title = localizer.text(groupTitle(group));

    block.title->setText(title);
    // The symbol is a pixmap with its colour painted in, so it has to be made again for a new
    // palette. The device pixel ratio keeps it sharp on scaled screens.
    block.plus->setPixmap(NamedImages::symbol(
        QStringLiteral("plus"), 12, PageStyle::secondaryText(palette), devicePixelRatioF()));
    // The first two functions hold the store and a copy of the group, so they stay valid after
    // this call. The two naming functions capture locals by reference and are valid only while it
    // runs.
    ModifierPicker::showChord(
        block.pickers, [&store, group] { return store.hotkeySettings().modifiers(group); },
        [&store, group](int at, HotkeyModifier modifier) { store.setHotkeyModifier(group, at, modifier); },
        [&](int position) {
            return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%@, %@"),
                {localizer.text(groupAccessibilityName(group)),
                    localizer.text(modifierPositionTitle(position))});
        },
        [&](int position) { return AccessibleNames::chordPosition(title, position, localizer); });

    // Both must be emptied before the loop, which only appends; without this each redraw would add
    // a second set of chips and warnings.
    clear(block.chips->layout());
    clear(block.failureRows);
    for (const HotkeyCommand& command : m_environment.hotkeyManager.commands(group)) {
        const auto failure = state.failure(command);
        auto* chip = new ShortcutChip(ShortcutChip::Style::plain, block.chips);
        chip->setObjectName(QStringLiteral("shortcuts.chip.") + command.id());
        // Only the two visuals get a caption beside their key. For the other commands it stays
        // empty, and the tooltip carries the command's title.
        const QString caption = command.kind() == HotkeyCommand::Kind::showOverlay
            ? localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Overlay"))
            : command.kind() == HotkeyCommand::Kind::findCursor
            ? localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Find Cursor"))
            : QString();
        chip->setContent(ShortcutText::key(command, localizer), caption, failure.has_value(),
            failure ? PageStyle::warning(palette) : PageStyle::secondaryText(palette));
        // The chip shows just the last key, as the chord stands in the pickers, so a screen reader
        // is given the whole shortcut followed by the command's title.
        chip->setAccessibleName(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%@, %@"),
            {shortcutText(settings, command, localizer), command.title()}));
        chip->setToolTip(command.title());
        block.chips->layout()->addWidget(chip);
        if (failure)
            block.failureRows->addWidget(makeFailureRow(command, *failure));
    }

    // Depends on the chord alone, so the warning can show even when every shortcut of the group
    // was registered. Its content is set while hidden too, which costs little and keeps one path.
    const bool warns = collidesWithScreenReader(settings.modifiers(group));
    block.screenReaderWarning->setVisible(warns);
    block.screenReaderWarning->setContent(QStringLiteral("exclamationmark.triangle"),
        localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "Control + Option may conflict with macOS VoiceOver shortcuts.")),
        PageStyle::warning(palette), PageStyle::captionFont());
}

// Builds the line for one refused shortcut: the explanation, a button to the keyboard settings
// where that can help, and a retry. The row has no parent until showGroup adds it to the failure
// layout.
QWidget* ShortcutsSettingsView::makeFailureRow(
    const HotkeyCommand& command, const HotkeyRegistrationFailure& failure)
{
    const Localizer& localizer = m_environment.language.localizer();
    const QPalette palette = SceneColorScheme::palette(m_environment.colorScheme.colorScheme());
    const QColor orange = PageStyle::warning(palette);

    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("shortcuts.failure.") + command.id());
    auto* message = new SymbolLabel(row);
    message->setObjectName(QStringLiteral("message"));
    const QString explanation
        = failureMessage(m_environment.settingsStore.hotkeySettings(), command, failure, localizer);
    message->setContent(
        QStringLiteral("exclamationmark.triangle.fill"), explanation, orange, PageStyle::captionFont());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(message, 1);
    layout->addSpacing(8);

    KeyboardShortcutSettingsOpening& keyboardSettings = m_environment.keyboardShortcutSettings;
    // Both conditions are needed: the settings are of no use against a clash within the program or
    // another kind of error, and they may not be available to open.
    if (blamesAnotherProgram(failure) && keyboardSettings.isAvailable()) {
        auto* open = iconButton(QStringLiteral("shortcuts.openKeyboardSettings"), row);
        const QString help = localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Open macOS Keyboard Shortcuts"));
        open->setIcon(NamedImages::symbolIcon(QStringLiteral("keyboard.badge.ellipsis"), palette));
        open->setToolTip(help);
        open->setAccessibleName(help);
        // Every refused shortcut has these buttons; its explanation tells them apart.
        open->setAccessibleDescription(explanation);
        // Whether the settings opened is not shown: the user sees them or not.
        connect(open, &QToolButton::clicked, this, [&keyboardSettings] { keyboardSettings.open(); });
        layout->addWidget(open);
    }
    auto* retry = iconButton(QStringLiteral("shortcuts.retry"), row);
    const QString help = localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Retry shortcut registration"));
    retry->setIcon(NamedImages::symbolIcon(QStringLiteral("arrow.clockwise"), palette));
    retry->setToolTip(help);
    retry->setAccessibleName(help);
    retry->setAccessibleDescription(explanation);
    connect(retry, &QToolButton::clicked, this, [this] {
        // Run once the click has ended: the new registration redraws this row away.
        QTimer::singleShot(0, this, [this] {
            // This registers with the whole of the current settings, not just the shortcut of this
            // row. They are read when the timer fires, so no older copy is used.
            m_environment.hotkeyManager.retryRegistration(m_environment.settingsStore.hotkeySettings());
        });
    });
    layout->addWidget(retry);
    return row;
}

QString ShortcutsSettingsView::shortcutText(
    const HotkeySettings& settings, const HotkeyCommand& command, const Localizer& localizer)
{
    return ShortcutText::command(settings.modifiers(groupOf(command)), command, localizer);
}

// Picks one of three texts. With no known source and a status other than hotKeyExists, the bare
// status number is shown. A Pintrel source names the other command that has the same keys. What
// remains, such as hotKeyExists without a source, is reported as reserved elsewhere.
QString ShortcutsSettingsView::failureMessage(const HotkeySettings& settings, const HotkeyCommand& command,
    const HotkeyRegistrationFailure& failure, const Localizer& localizer)
{
    const QString shortcut = shortcutText(settings, command, localizer);
    if (!failure.conflictSource && failure.status != hotkey_status::hotKeyExists)
        return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%@ could not be registered (%lld)."),
            {shortcut, qlonglong(failure.status)});
    if (failure.conflictSource) {
        if (const auto* other = std::get_if<hotkey_conflict::Pintrel>(&*failure.conflictSource))
            return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%@ is also assigned to %@ in Lumaro."),
                {shortcut, other->command.title()});
    }
    return localizer.text(
        QT_TRANSLATE_NOOP("Lumaro", "%@ is reserved by another app or macOS; the owner is not exposed."),
        {shortcut});
}

// A missing source counts as another program, in line with the last text of failureMessage. A
// status other than hotKeyExists is ruled out first, whatever the source says.
bool ShortcutsSettingsView::blamesAnotherProgram(const HotkeyRegistrationFailure& failure)
{
    if (failure.status != hotkey_status::hotKeyExists)
        return false;
    return !failure.conflictSource
        || std::holds_alternative<hotkey_conflict::AnotherAppOrMacOS>(*failure.conflictSource);
}

// The state's message is a translation key, so it goes through the localizer here. The failures
// also include any that has no command, so this header can warn while no group shows a failure
// row.
ShortcutsSettingsView::Status ShortcutsSettingsView::registrationStatus(
    const HotkeyRegistrationState& state, const Localizer& localizer)
{
    const bool failed = !state.failures.empty();
    return {localizer.text(state.message()),
        failed ? QStringLiteral("exclamationmark.triangle") : QStringLiteral("checkmark.circle"), failed};
}

// Checks from the broadest problem to the narrowest: a failure tied to no command, then refused
// letters, then whether all are registered. The first match decides, so a general failure hides
// the list of letters.
ShortcutsSettingsView::Status ShortcutsSettingsView::appFinderStatus(
    const HotkeyRegistrationState& state, const Localizer& localizer)
{
    const QString warning = QStringLiteral("exclamationmark.triangle.fill");
    const auto systemFailure
        = std::ranges::find_if(state.failures, [](const auto& failure) { return !failure.command; });
    if (systemFailure != state.failures.end()) {
        return {localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Workflow shortcuts could not start (%lld)"),
                    {qlonglong(systemFailure->status)}),
            warning, true};
    }
    // Letters are gathered in the order of appFinderCommands. If B and Q are refused, the text
    // ends in "B, Q", however many others were registered.
    QStringList failedLetters;
    int registered = 0;
    for (const HotkeyCommand& command : HotkeyCommand::appFinderCommands()) {
        if (state.failure(command))
            failedLetters << QString(command.letter());
        if (std::ranges::find(state.registeredCommands, command) != state.registeredCommands.end())
            ++registered;
    }
    if (!failedLetters.isEmpty()) {
        return {localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Unavailable App Finder shortcuts: %@"),
                    {failedLetters.join(QStringLiteral(", "))}),
            warning, true};
    }
    // Success needs every letter to be registered, not just the absence of failures. With 20 of 26
    // registered and none refused, the text below says that registration is still going on,
    // without a warning.
    if (registered == int(HotkeyCommand::appFinderCommands().size()))
        return {localizer.text(QT_TRANSLATE_NOOP("Lumaro", "App Finder shortcuts are active")),
            QStringLiteral("checkmark.circle"), false};
    return {localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Registering workflow shortcuts...")),
        QStringLiteral("checkmark.circle"), false};
}

// Counting each modifier makes the order irrelevant: Control + Option and Option + Control both
// match. A third modifier fails the size test, and Control twice fails the count.
bool ShortcutsSettingsView::collidesWithScreenReader(const ModifierChord& chord)
{
    return chord.size() == 2 && std::ranges::count(chord, HotkeyModifier::control) == 1
        && std::ranges::count(chord, HotkeyModifier::option) == 1;
}

}  // namespace lumaro
