/*
 * Shows the shortcuts that move, tile, maximize and minimize windows and edits the settings behind
 * them. The constructor builds the lasting widgets through the make functions, without texts, and
 * redraw() fills them through the show functions; the rows of the single screens are instead
 * thrown away and rebuilt on a redraw. Controls write to the settings store or the permission
 * controller, and signals of the shared objects lead back to redraw(), which reads settings,
 * registration, permission and screens afresh. The lasting widgets must exist before the first
 * redraw, so that is the constructor's last step.
 */
#include "Views/SettingsWindow/Pages/WindowControlSettingsView.h"

#include "Models/DisplayInfo.h"
#include "Platform/Localizer.h"
#include "Services/Accessibility/AccessibilityPermissionController.h"
#include "Services/Displays/ScreenManager.h"
#include "Services/Shortcuts/HotkeyManager.h"
#include "Services/WindowControl/ActiveWindowMoveManager.h"
#include "Settings/SettingsStore.h"
#include "Settings/ShortcutText.h"
#include "Views/SettingsWindow/Controls/AccessibleNames.h"
#include "Views/SettingsWindow/Controls/ModifierPicker.h"
#include "Views/SettingsWindow/Controls/PageStyle.h"
#include "Views/SettingsWindow/Controls/SegmentedPicker.h"
#include "Views/SettingsWindow/Controls/SettingsSection.h"
#include "Views/SettingsWindow/Controls/ShortcutChip.h"
#include "Views/SettingsWindow/Controls/SymbolLabel.h"
#include "Views/SettingsWindow/Controls/TitledRowLayout.h"
#include "Views/SettingsWindow/Controls/ToggleSwitch.h"
#include "Views/SettingsWindow/Controls/WarningLabel.h"
#include "Views/SettingsWindow/Pages/AccessibilityPermissionGuideView.h"
#include "Views/Shell/NamedImages.h"
#include "Views/Shell/SceneColorScheme.h"
#include "Views/Shell/SceneLanguage.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace lumaro {

namespace {

// Keys too long for the line of their call.
constexpr const char* findThenMoveDetail = QT_TRANSLATE_NOOP("Lumaro",
    "Configured under Cursor & Apps. Find an app by letter, then use "
    "the same modifiers with a screen number or arrow.");
// QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves the literal as it is.
// The lookup happens in the show functions, so a change of language takes effect at the next
// redraw.
constexpr const char* moveShortcutsWarning = QT_TRANSLATE_NOOP("Lumaro",
    "VoiceOver is enabled and may capture these move shortcuts. "
    "Choose a combination without Control + Option.");
constexpr const char* tilingShortcutsWarning = QT_TRANSLATE_NOOP("Lumaro",
    "VoiceOver is enabled and may capture these tiling shortcuts. "
    "Choose a combination without Control + Option.");

// Fixed widths in device-independent pixels, so the controls of a line keep their size when a
// translation or a chosen key is longer or shorter.
constexpr int modifiersTitleWidth = 74;
constexpr int tilingCountWidth = 118;
constexpr int tilingPickerWidth = 112;
constexpr int windowStateCountWidth = 102;
// Wide enough for the longest key name with the pop-up arrow.
constexpr int windowStatePickerWidth = 112;

// The plain text format matters: by default a QLabel guesses whether its text is markup, and a
// shortcut is to appear character for character.
QLabel* shortcutLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(PageStyle::monospacedFont(13, QFont::Medium));
    return label;
}

// Installs the layout on `row` itself, so the row must not have a layout yet. Lines nested in a
// section's rows pass a bare QHBoxLayout to titledLine() instead.
QHBoxLayout* rowLayout(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    return layout;
}

// The room between a line's title and the widgets at its trailing end: empty unless a widget fills it, and
// at least `minimum` wide on top of the line's spacing.
struct LineRoom {
    // Takes the stretch of the line in place of the empty space; a null pointer leaves a plain
    // stretch there.
    QWidget* filler = nullptr;
    // Zero adds no extra item, so the title and the next widget are then kept apart by the
    // layout's spacing alone.
    int minimum = 0;
};

// Lays out one line of a section in `line`: the title at its leading end, `trailing` at its trailing end and
// the room between them. The line is either a row's own layout or one nested in the rows of a section, whose
// spacing it then takes.
QHBoxLayout* titledLine(
    QHBoxLayout* line, QWidget* title, const std::vector<QWidget*>& trailing, LineRoom room = {})
{
    line->addWidget(title);
    // The fixed space comes before the stretch because a stretch can shrink to nothing on a narrow
    // page, while this space stays.
    if (room.minimum > 0)
        line->addSpacing(room.minimum);
    if (room.filler)
        line->addWidget(room.filler, 1);
    else
        line->addStretch(1);
    // The order of the vector is the order on the line, so its last widget stands at the outer
    // end.
    for (QWidget* widget : trailing)
        line->addWidget(widget);
    // Handing the line back lets a caller create it, fill it and pass it to addLayout() in one
    // expression.
    return line;
}

// Gives the untranslated key, which callers pass through the localizer. The test is for maximize
// alone, so any other value gets the minimize title.
const char* windowStateTitle(WindowStateShortcut shortcut)
{
    return shortcut == WindowStateShortcut::maximize ? QT_TRANSLATE_NOOP("Lumaro", "Maximize Active Window")
                                                     : QT_TRANSLATE_NOOP("Lumaro", "Minimize Active Window");
}

// Also an untranslated key, looked up again for each cell when showTiling() runs. There is no
// default case, so a compiler that checks switches can point out a direction added later without a
// title.
const char* tileTitle(ScreenDirection direction)
{
    switch (direction) {
    case ScreenDirection::left: return QT_TRANSLATE_NOOP("Lumaro", "Left Half");
    case ScreenDirection::right: return QT_TRANSLATE_NOOP("Lumaro", "Right Half");
    case ScreenDirection::up: return QT_TRANSLATE_NOOP("Lumaro", "Top Half");
    case ScreenDirection::down: return QT_TRANSLATE_NOOP("Lumaro", "Bottom Half");
    }
    return "";
}

}  // namespace

// Works in a fixed order: name the sections, fill them with widgets, stack them in the page,
// connect the signals, then draw once. The show functions use the widget members without checking
// them, so a new widget has to be created before the final redraw.
WindowControlSettingsView::WindowControlSettingsView(
    const SettingsWindowEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_accessibility(new SettingsSection)
    , m_moveWindow(new SettingsSection)
    , m_findThenMove(new SettingsSection)
    , m_moveToScreen(new SettingsSection)
    , m_betweenScreens(new SettingsSection)
    , m_tiling(new SettingsSection)
    , m_windowState(new SettingsSection)
    , m_lastAction(new SettingsSection)
{
    m_accessibility->setObjectName(QStringLiteral("windowControl.accessibility"));
    m_moveWindow->setObjectName(QStringLiteral("windowControl.moveWindow"));
    m_findThenMove->setObjectName(QStringLiteral("windowControl.findThenMove"));
    m_moveToScreen->setObjectName(QStringLiteral("windowControl.moveToScreen"));
    m_betweenScreens->setObjectName(QStringLiteral("windowControl.moveBetweenScreens"));
    m_tiling->setObjectName(QStringLiteral("windowControl.tiling"));
    m_windowState->setObjectName(QStringLiteral("windowControl.windowState"));
    m_lastAction->setObjectName(QStringLiteral("windowControl.lastAction"));

    m_accessibility->addRow(makeAccessibilityRows());
    m_moveWindow->addRow(makeMoveWindowRows());
    m_findThenMove->addRow(makeFindThenMoveRows());
    // Only the layout is kept in a member here, since the number of screens can change while the
    // page lives. showMoveToScreen() empties and refills it, and this container stays in the
    // section throughout.
    auto* screenRows = new QWidget;
    m_moveToScreenRows = new QVBoxLayout(screenRows);
    m_moveToScreenRows->setContentsMargins(0, 0, 0, 0);
    m_moveToScreenRows->setSpacing(2);
    m_moveToScreen->addRow(screenRows);
    m_betweenScreens->addRow(makeBetweenScreensRows());
    m_tiling->addRow(makeTilingRows());
    // Each call also appends to m_windowStateRows, so showWindowState() later visits the rows in
    // the order they are added here.
    for (WindowStateShortcut shortcut : allWindowStateShortcuts)
        m_windowState->addRow(makeWindowStateRow(shortcut));
    m_lastResult = new SymbolLabel;
    m_lastResult->setObjectName(QStringLiteral("windowControl.lastResult"));
    m_lastAction->addRow(m_lastResult);

    SettingsSection::stackInPage(this,
        {m_accessibility, m_moveWindow, m_findThenMove, m_moveToScreen, m_betweenScreens, m_tiling,
            m_windowState, m_lastAction});

    AccessibilityPermissionController& permission = environment.permissionController;
    // The permission is granted outside this application, so its state is read again when the user
    // comes back. A hidden page skips this, because showEvent() does the same once the page
    // appears.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && isVisible())
            m_environment.permissionController.refresh();
    });
    // Inside the lambda `this->` is needed: the bare name would mean the lambda being defined and
    // not the method. It takes no arguments, so it can be connected to signals whatever they
    // carry.
    const auto redraw = [this] { this->redraw(); };
    // These connections cover the sources the show functions read. Whoever makes a show function
    // read another source has to connect its change signal here as well, or the page keeps the old
    // value until something else triggers a redraw. Passing `this` as context ends the connections
    // together with the page.
    connect(&permission, &AccessibilityPermissionController::statusChanged, this, redraw);
    connect(&permission, &AccessibilityPermissionController::voiceOverEnabledChanged, this, redraw);
    connect(&permission, &AccessibilityPermissionController::couldNotOpenSystemSettingsChanged, this, redraw);
    connect(&environment.settingsStore, &SettingsStore::appFinderSettingsChanged, this, redraw);
    connect(&environment.settingsStore, &SettingsStore::windowControlSettingsChanged, this, redraw);
    connect(&environment.hotkeyManager, &HotkeyManager::registrationStateChanged, this, redraw);
    connect(&environment.screenManager, &ScreenManager::displaysChanged, this, redraw);
    connect(&environment.windowMoveManager, &ActiveWindowMoveManager::lastResultChanged, this, redraw);
    connect(&environment.language, &SceneLanguage::changed, this, redraw);
    connect(&environment.colorScheme, &SceneColorScheme::changed, this, redraw);
    // Nothing has a text before this call, and the signals above report later changes only, so the
    // page would stay blank without it.
    this->redraw();
}

// Builds the status line, the buttons and the notice for a failed attempt to open the system
// settings. Apart from showing the guide, the buttons only call the permission controller; what
// comes of it reaches the page through the controller's signals.
QWidget* WindowControlSettingsView::makeAccessibilityRows()
{
    auto* rows = new QWidget;
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(10);

    m_statusTitle = new QLabel(rows);
    m_permission = new SymbolLabel(rows);
    m_permission->setObjectName(QStringLiteral("windowControl.permissionStatus"));
    layout->addLayout(titledLine(new QHBoxLayout, m_statusTitle, {m_permission}));

    m_allow = new QPushButton(rows);
    m_allow->setObjectName(QStringLiteral("windowControl.allowAccessibility"));
    m_allow->setDefault(true);
    m_openSettings = new QPushButton(rows);
    m_openSettings->setObjectName(QStringLiteral("windowControl.openSystemSettings"));
    m_checkAgain = new QToolButton(rows);
    m_checkAgain->setObjectName(QStringLiteral("windowControl.checkAgain"));
    m_checkAgain->setAutoRaise(true);
    // A tool button takes the focus by Tab only unless told otherwise; with this policy a click
    // gives it the focus too, as with an ordinary button.
    m_checkAgain->setFocusPolicy(Qt::StrongFocus);
    // No member holds this button. showAccessibility() finds it by its object name to set its
    // text, so the name has to be the same in both places.
    auto* guide = new QPushButton(rows);
    guide->setObjectName(QStringLiteral("windowControl.showGuide"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_allow);
    buttons->addWidget(m_openSettings);
    buttons->addWidget(m_checkAgain);
    buttons->addStretch(1);
    buttons->addWidget(guide);
    layout->addLayout(buttons);

    m_couldNotOpenNotice = new SymbolLabel(rows);
    m_couldNotOpenNotice->setObjectName(QStringLiteral("windowControl.couldNotOpenSettings"));
    layout->addWidget(m_couldNotOpenNotice);

    // The lambdas below capture this local reference by reference, which binds them to the
    // controller itself. They stay valid after this function returns, for as long as the
    // controller lives.
    AccessibilityPermissionController& permission = m_environment.permissionController;
    // The request comes first and the guide opens on top of it, whatever the request leads to. If
    // the guide is already open, openGuide() does nothing and only the request is made again.
    connect(m_allow, &QPushButton::clicked, this, [this, &permission] {
        permission.requestAccess();
        openGuide();
    });
    connect(m_openSettings, &QPushButton::clicked, this, [&permission] { permission.openSystemSettings(); });
    connect(m_checkAgain, &QToolButton::clicked, this, [&permission] { permission.refresh(); });
    connect(guide, &QPushButton::clicked, this, &WindowControlSettingsView::openGuide);
    return rows;
}

// Holds what concerns move shortcuts as a whole: the state of their registration, the switch for
// feedback and a warning that showMoveWindow() hides when there is nothing to warn about.
QWidget* WindowControlSettingsView::makeMoveWindowRows()
{
    auto* rows = new QWidget;
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);
    m_registrationStatus = new SymbolLabel(rows);
    m_registrationStatus->setObjectName(QStringLiteral("windowControl.registrationStatus"));
    m_feedbackTitle = new QLabel(rows);
    m_feedback = new ToggleSwitch(rows);
    m_feedback->setObjectName(QStringLiteral("windowControl.showMoveFeedback"));
    m_feedbackTitle->setBuddy(m_feedback);
    m_registrationWarning = new WarningLabel(rows);
    m_registrationWarning->setObjectName(QStringLiteral("windowControl.registrationWarning"));
    layout->addWidget(m_registrationStatus);
    layout->addLayout(titledLine(new QHBoxLayout, m_feedbackTitle, {m_feedback}));
    layout->addWidget(m_registrationWarning);
    // The change of state, which a click, a key and an assistive technology's toggle all make once; the
    // page's redraws change it with its signals blocked.
    connect(m_feedback, &ToggleSwitch::toggled, this, [this](bool on) {
        // A zero timer puts the write off until the switch has finished its own signal and event
        // handling, because the store's change signal redraws this same switch. The new state is
        // copied into the lambda, and `this` as context drops the call if the page is destroyed
        // first.
        QTimer::singleShot(
            0, this, [this, on] { m_environment.settingsStore.setWindowMoveFeedbackEnabled(on); });
    });
    return rows;
}

// Only displays keys and offers no control for them: the modifiers come from the app finder
// settings, which are edited elsewhere. The warning is created along with the rest and shown or
// hidden on redraw.
QWidget* WindowControlSettingsView::makeFindThenMoveRows()
{
    auto* rows = new QWidget;
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(6);
    m_moveWindowTitle = new QLabel(rows);
    m_moveWindowKeys = shortcutLabel(rows);
    m_moveWindowKeys->setObjectName(QStringLiteral("windowControl.findThenMoveKeys"));
    m_findThenMoveDetail = new QLabel(rows);
    m_findThenMoveDetail->setFont(PageStyle::captionFont());
    m_findThenMoveDetail->setWordWrap(true);
    m_findThenMoveWarning = new WarningLabel(rows);
    m_findThenMoveWarning->setObjectName(QStringLiteral("windowControl.findThenMoveWarning"));
    layout->addLayout(titledLine(new QHBoxLayout, m_moveWindowTitle, {m_moveWindowKeys}));
    layout->addWidget(m_findThenMoveDetail);
    layout->addWidget(m_findThenMoveWarning);
    return rows;
}

QWidget* WindowControlSettingsView::makeBetweenScreensRows()
{
    auto* rows = new QWidget;
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Index 0 is the line for the next screen and index 1 the one for the previous screen.
    // showBetweenScreens() fills titles and chips by the same indices, so the two functions have
    // to agree.
    for (std::size_t i = 0; i < 2; ++i) {
        auto* row = new QWidget(rows);
        m_betweenTitles[i] = new QLabel(row);
        // The loop variable is a reference to the pointer, so the assignment fills the member
        // array. A plain pointer variable would take the new chip and leave the array entry unset.
        for (ShortcutChip*& chip : m_betweenChips[i])
            chip = new ShortcutChip(ShortcutChip::Style::platedWhenFailed, row);
        titledLine(rowLayout(row), m_betweenTitles[i], {m_betweenChips[i][0], m_betweenChips[i][1]});
        layout->addWidget(row);
    }
    return rows;
}

// Builds, from top to bottom, the summary of the keys, the modifier controls, two lines of two
// tiles and the warning. The tiles are made by makeTileCell(), which also records them for
// showTiling().
QWidget* WindowControlSettingsView::makeTilingRows()
{
    auto* rows = new QWidget;
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);

    m_tilingShortcutsTitle = new QLabel(rows);
    m_tilingKeys = shortcutLabel(rows);
    m_tilingKeys->setObjectName(QStringLiteral("windowControl.tilingKeys"));
    layout->addLayout(titledLine(new QHBoxLayout, m_tilingShortcutsTitle, {m_tilingKeys}));

    m_tilingModifiersTitle = new QLabel(rows);
    m_tilingModifiersTitle->setFixedWidth(modifiersTitleWidth);
    // The choices are the values handed to the callback, and showTiling() supplies one title per
    // choice in the same order. The callback holds the store and not the page; the store's signal
    // then brings the new count back through redraw().
    m_tilingCount = new SegmentedPicker(
        {2, 3},
        [&store = m_environment.settingsStore](int count) { store.setWindowTilingModifierCount(count); },
        rows);
    m_tilingCount->setObjectName(QStringLiteral("windowControl.tilingModifierCount"));
    m_tilingCount->setFixedWidth(tilingCountWidth);
    auto* modifiers = new QHBoxLayout;
    modifiers->setSpacing(8);
    modifiers->addWidget(m_tilingModifiersTitle);
    modifiers->addWidget(m_tilingCount);
    // Object names count from 1 while the array counts from 0, so the picker at index 0 is named
    // windowControl.tilingModifier1.
    for (std::size_t i = 0; i < m_tilingPickers.size(); ++i) {
        m_tilingPickers[i] = new ModifierPicker(rows);
        m_tilingPickers[i]->setObjectName(QStringLiteral("windowControl.tilingModifier%1").arg(i + 1));
        m_tilingPickers[i]->setFixedWidth(tilingPickerWidth);
        modifiers->addWidget(m_tilingPickers[i]);
    }
    modifiers->addStretch(1);
    layout->addLayout(modifiers);

    // Opposite directions share a line: left and right on the first, up and down on the second.
    // Both cells have stretch 1, so the divider between them tends to the middle.
    for (const auto& [first, second] : {std::pair {ScreenDirection::left, ScreenDirection::right},
             std::pair {ScreenDirection::up, ScreenDirection::down}}) {
        auto* pair = new QHBoxLayout;
        pair->addWidget(makeTileCell(first), 1);
        auto* divider = new QFrame(rows);
        divider->setFrameShape(QFrame::VLine);
        divider->setFrameShadow(QFrame::Sunken);
        pair->addWidget(divider);
        pair->addWidget(makeTileCell(second), 1);
        layout->addLayout(pair);
    }
    m_tilingWarning = new WarningLabel(rows);
    m_tilingWarning->setObjectName(QStringLiteral("windowControl.tilingWarning"));
    layout->addWidget(m_tilingWarning);
    return rows;
}

// Returns a cell for the caller to place and appends its parts to m_tileCells. Call it once per
// direction, since a second call would add a second entry that is also redrawn.
QWidget* WindowControlSettingsView::makeTileCell(ScreenDirection direction)
{
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    // The values follow the order of the struct's fields. The label and the chip are children of
    // the cell and are deleted with it, so the record only refers to them and owns nothing.
    TileCell parts {
        direction, new QLabel(cell), new ShortcutChip(ShortcutChip::Style::platedWhenFailed, cell)};
    // Two cells share a line; the title keeps clear of its chip however narrow the page.
    titledLine(layout, parts.title, {parts.chip}, {.minimum = 12});
    m_tileCells.push_back(parts);
    return cell;
}

// Builds the row for one shortcut, with its own number of modifiers from 1 to 3, and records it in
// m_windowStateRows. Three pickers are created whatever the current chord, so changing the count
// never has to create or delete a widget.
QWidget* WindowControlSettingsView::makeWindowStateRow(WindowStateShortcut shortcut)
{
    auto* row = new QWidget;
    // This word goes into the object names of the row, its count and its pickers, which keeps the
    // two rows apart: the second picker for maximize is windowControl.maximizeModifier2.
    const QString name
        = shortcut == WindowStateShortcut::maximize ? QStringLiteral("maximize") : QStringLiteral("minimize");
    row->setObjectName(QStringLiteral("windowControl.") + name);
    // The title on its own line when the controls leave it too little room, never broken inside a word.
    auto* layout = new TitledRowLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto* controls = new QHBoxLayout;
    controls->setSpacing(8);
    // The callback copies `shortcut`, because the parameter is gone by the time the user picks a
    // count. The store is captured by reference and has to outlive the page.
    WindowStateRow parts {shortcut, new QLabel(row),
        new SegmentedPicker(
            {1, 2, 3},
            [&store = m_environment.settingsStore, shortcut](
                int count) { store.setWindowStateModifierCount(count, shortcut); },
            row),
        {new ModifierPicker(row), new ModifierPicker(row), new ModifierPicker(row)},
        new ShortcutChip(ShortcutChip::Style::platedWhenFailed, row)};
    parts.count->setObjectName(QStringLiteral("windowControl.") + name + QStringLiteral("ModifierCount"));
    parts.count->setFixedWidth(windowStateCountWidth);
    layout->addWidget(parts.title);
    controls->addWidget(parts.count);
    for (std::size_t i = 0; i < parts.pickers.size(); ++i) {
        parts.pickers[i]->setObjectName(
            QStringLiteral("windowControl.") + name + QStringLiteral("Modifier%1").arg(i + 1));
        parts.pickers[i]->setFixedWidth(windowStatePickerWidth);
        controls->addWidget(parts.pickers[i]);
    }
    controls->addWidget(parts.chip);
    layout->addLayout(controls);
    // Stores a copy of the struct, which is enough because its widget members are pointers; both
    // copies name the same widgets, owned by the row.
    m_windowStateRows.push_back(parts);
    return row;
}

// Reads the permission again when the page appears, since it may have changed while the page was
// hidden. Nothing is drawn here: a difference comes back through the controller's signals and
// redraw().
void WindowControlSettingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_environment.permissionController.refresh();
}

void WindowControlSettingsView::openGuide()
{
    // Two buttons lead here, and this keeps a second guide from opening over the first. The guide
    // deletes itself on closing, so m_guide has to read as null after that for it to open again.
    if (m_guide)
        return;
    m_guide = new AccessibilityPermissionGuideView(
        m_environment.permissionController, m_environment.language, m_environment.colorScheme, window());
    m_guide->setAttribute(Qt::WA_DeleteOnClose);
    // Blocks the settings window, given as the parent above, while the application's unrelated
    // windows stay usable. It is set before show() because a change of modality has no effect on a
    // window that is already visible.
    m_guide->setWindowModality(Qt::WindowModal);
    // The keyboard goes back to the settings window when the sheet closes: a busy window manager may
    // otherwise leave no window focused once the sheet is gone.
    connect(m_guide, &QDialog::finished, window(), [settings = window()] { settings->activateWindow(); });
    // Unlike exec(), this returns at once, so the page goes on receiving signals and redrawing
    // while the guide is open.
    m_guide->show();
}

// Fills one chip for a command, the common path for screen cycling, tiling and window state.
// Whether the shortcut failed is asked of the hotkey manager, and that one answer decides the
// failed style, the color and the tooltip, so these cannot disagree.
void WindowControlSettingsView::showChip(
    ShortcutChip* chip, const HotkeyCommand& command, const WindowControlStatus& status)
{
    const Localizer& localizer = m_environment.language.localizer();
    const QPalette palette = SceneColorScheme::palette(m_environment.colorScheme.colorScheme());
    const bool failed = m_environment.hotkeyManager.registrationState().failure(command).has_value();
    const QString keys = status.shortcutText(command, localizer);
    const QString title = command.title();
    // The name comes from the command's id and is set here because the chips are created before
    // they are tied to a command. Repeating it on later redraws is harmless, as a chip gets the
    // same command each time.
    chip->setObjectName(QStringLiteral("windowControl.chip.") + command.id());
    chip->setContent(
        keys, {}, failed, failed ? PageStyle::warning(palette) : PageStyle::secondaryText(palette));
    // The placeholders take the keys first and the title second. An assistive technology thus gets
    // what the keys do, which sighted users read from the title next to the chip.
    chip->setAccessibleName(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%@, %@"), {keys, title}));
    chip->setToolTip(failed ? localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Shortcut unavailable")) : title);
}

// Gathers the registration, the permission, the screen reader's state and both groups of settings
// into one value. It is built anew for each redraw and not kept, so it cannot go stale between two
// changes.
WindowControlStatus WindowControlSettingsView::currentStatus() const
{
    const AccessibilityPermissionController& permission = m_environment.permissionController;
    return WindowControlStatus(m_environment.hotkeyManager.registrationState(),
        m_environment.hotkeyManager.windowCommands(), permission.status(), permission.isVoiceOverEnabled(),
        m_environment.settingsStore.appFinderSettings().modifiers,
        m_environment.settingsStore.windowControlSettings());
}

// Repaints the whole page whatever the change was, so no signal needs its own list of affected
// widgets. It may run any number of times: the show functions set values on lasting widgets, or
// replace the screen rows completely. The sections that need a status get the same one, so they
// cannot contradict each other within a redraw.
void WindowControlSettingsView::redraw()
{
    const Localizer& localizer = m_environment.language.localizer();
    const QPalette palette = SceneColorScheme::palette(m_environment.colorScheme.colorScheme());
    const WindowControlStatus status = currentStatus();
    showAccessibility(localizer, palette);
    showMoveWindow(localizer, palette, status);
    showFindThenMove(localizer, palette, status);
    showMoveToScreen(localizer, palette);
    showBetweenScreens(localizer, status);
    showTiling(localizer, palette, status);
    showWindowState(localizer, status);
    showLastAction(localizer, palette);
}

// Draws the permission in two states only: authorized, and everything else as not allowed. Texts,
// icon and colors are set again on each call, since language and color scheme may have changed as
// well.
void WindowControlSettingsView::showAccessibility(const Localizer& localizer, const QPalette& palette)
{
    const AccessibilityPermissionController& permission = m_environment.permissionController;
    const bool authorized = permission.status() == AccessibilityPermissionStatus::authorized;
    const QColor orange = PageStyle::warning(palette);
    m_accessibility->setTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Accessibility")));
    m_statusTitle->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Status")));
    m_permission->setContent(
        authorized ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("lock.fill"),
        authorized ? localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Allowed"))
                   : localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Not Allowed")),
        authorized ? PageStyle::success(palette) : orange, font());
    // With the permission granted there is nothing left to request. The other buttons stay, so the
    // user can still look the setting up or check it again.
    m_allow->setVisible(!authorized);
    m_allow->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Allow Accessibility")));
    m_openSettings->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Open System Settings")));
    // The icon is made from the palette, so it has to be fetched anew when the color scheme
    // changes; a stored icon would keep the old colors.
    m_checkAgain->setIcon(NamedImages::symbolIcon(QStringLiteral("arrow.clockwise"), palette));
    m_checkAgain->setToolTip(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Check Again")));
    m_checkAgain->setAccessibleName(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Check Again")));
    // The search goes through all descendants of the page. It finds the button because the section
    // already belongs to the page by the first redraw, which is why the constructor stacks the
    // sections before it draws.
    auto* guide = findChild<QPushButton*>(QStringLiteral("windowControl.showGuide"));
    guide->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "How to Allow...")));
    m_couldNotOpenNotice->setVisible(permission.couldNotOpenSystemSettings());
    m_couldNotOpenNotice->setContent(QStringLiteral("exclamationmark.triangle"),
        localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Accessibility settings could not be opened.")), orange,
        PageStyle::captionFont());
}

void WindowControlSettingsView::showMoveWindow(
    const Localizer& localizer, const QPalette& palette, const WindowControlStatus& status)
{
    const QColor orange = PageStyle::warning(palette);
    m_moveWindow->setTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Move Window")));
    // The status decides symbol, text and whether the line warns; only the choice of color for
    // that is made here.
    const WindowControlStatus::Line registration = status.registration(localizer);
    m_registrationStatus->setContent(registration.symbol, registration.text,
        registration.warns ? orange : PageStyle::secondaryText(palette), PageStyle::captionFont());
    m_feedbackTitle->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Show Move Feedback")));
    m_feedback->setAccessibleName(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Show Move Feedback")));
    m_feedback->setToolTip(localizer.text(
        QT_TRANSLATE_NOOP("Lumaro", "Show status messages for screen moves and half-screen layouts.")));
    // setChecked() emits toggled when the state changes, and that would send the value just read
    // from the store back to it as if the user had clicked. The blocker lasts until the end of the
    // function, so the switch must not be expected to signal in the lines below.
    const QSignalBlocker blocker(m_feedback);
    m_feedback->setChecked(m_environment.settingsStore.windowControlSettings().showsMoveFeedback);
    // No value means no warning: the label is hidden and given an empty text, so an earlier
    // warning does not linger in it.
    const auto warning = status.registrationWarning(localizer);
    m_registrationWarning->setVisible(warning.has_value());
    m_registrationWarning->setContent(warning.value_or(QString()), orange);
}

// The keys shown combine the app finder's modifiers with the range of the managed screens. They
// therefore change with those settings and with a display being connected or removed, though no
// control of this section was touched.
void WindowControlSettingsView::showFindThenMove(
    const Localizer& localizer, const QPalette& palette, const WindowControlStatus& status)
{
    const QColor secondary = PageStyle::secondaryText(palette);
    m_findThenMove->setTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Find, Then Move")));
    m_moveWindowTitle->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Move Window")));
    m_moveWindowKeys->setText(
        ShortcutText::numbersOrArrows(m_environment.settingsStore.appFinderSettings().modifiers,
            WindowControlStatus::targetRange(m_environment.screenManager.managedScreenIndices()), localizer));
    PageStyle::setTextColor(m_moveWindowKeys, secondary);
    m_findThenMoveDetail->setText(localizer.text(findThenMoveDetail));
    PageStyle::setTextColor(m_findThenMoveDetail, secondary);
    m_findThenMoveWarning->setVisible(status.findThenMoveConflict());
    m_findThenMoveWarning->setContent(localizer.text(moveShortcutsWarning), PageStyle::warning(palette));
}

// Replaces the rows instead of updating them, because screens can be added, removed, renumbered or
// renamed between two redraws. Widgets of this section must not be remembered elsewhere, since
// they last only until the next redraw.
void WindowControlSettingsView::showMoveToScreen(const Localizer& localizer, const QPalette& palette)
{
    m_moveToScreen->setTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Move to Screen")));
    // Taking an item moves the later ones down, so index 0 is right each time: with three rows the
    // loop takes three items and stops when the fourth call returns null.
    while (QLayoutItem* item = m_moveToScreenRows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater() waits for the event loop, and until then the old row would still be
            // visible among the new ones. Hiding it first removes it from view at once.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands the layout item to the caller. Deleting the item does not delete the
        // widget it held, so both need their own release.
        delete item;
    }
    for (const DisplayInfo& display : m_environment.screenManager.managedDisplays()) {
        // A display without a number cannot be the target of a numbered move command and gets no
        // row. The check also makes it valid for makeMoveToScreenRow() to read the number
        // directly.
        if (display.assignedIndex)
            m_moveToScreenRows->addWidget(makeMoveToScreenRow(display, localizer, palette));
    }
}

// Needs a display with an assigned number, which showMoveToScreen() checks beforehand. The row is
// complete when returned, with its texts and colors already set, because no later function fills
// it in.
QWidget* WindowControlSettingsView::makeMoveToScreenRow(
    const DisplayInfo& display, const Localizer& localizer, const QPalette& palette)
{
    const int number = *display.assignedIndex;
    const HotkeyCommand command = HotkeyCommand::moveActiveWindow(number);
    // The same question showChip() asks, but these rows have no chip: a failure colors the keys
    // and puts a warning sign before them.
    const bool failed = m_environment.hotkeyManager.registrationState().failure(command).has_value();
    const QColor tone = failed ? PageStyle::warning(palette) : PageStyle::secondaryText(palette);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("windowControl.moveToScreen%1").arg(number));
    auto* screen = new SymbolLabel(row);
    // The number selects the symbol as well as the text: screen 2 uses the symbol 2.circle and the
    // key "Screen %lld" filled with 2.
    screen->setContent(QString::number(number) + QStringLiteral(".circle"),
        localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Screen %lld"), {qlonglong(number)}),
        palette.color(QPalette::WindowText), font());
    // A custom name takes precedence, and the system's name is used only when none is set. As
    // either can contain any characters, the label is held to plain text so that none of them are
    // read as markup.
    auto* name = new QLabel(display.customName.value_or(display.systemName), row);
    name->setTextFormat(Qt::PlainText);
    PageStyle::setTextColor(name, PageStyle::secondaryText(palette));
    // With this policy the text's width no longer counts as the label's wish. A long name is
    // clipped instead of pushing the keys out or widening the page.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    std::vector<QWidget*> trailing;
    if (failed) {
        auto* warning = new QLabel(row);
        // Drawn for the page's device pixel ratio, so the sign stays sharp on a scaled display. It
        // takes the same tone as the keys, which ties the two together.
        warning->setPixmap(NamedImages::symbol(
            QStringLiteral("exclamationmark.triangle.fill"), 14, tone, devicePixelRatioF()));
        warning->setToolTip(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Shortcut unavailable")));
        warning->setAccessibleName(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Shortcut unavailable")));
        // Added before the keys, so the sign appears or disappears without moving them from the
        // end of the line.
        trailing.push_back(warning);
    }
    auto* keys = shortcutLabel(row);
    keys->setObjectName(QStringLiteral("keys"));
    keys->setText(
        ShortcutText::command(m_environment.settingsStore.appFinderSettings().modifiers, command, localizer));
    PageStyle::setTextColor(keys, tone);
    trailing.push_back(keys);
    // The display's name takes the room up to the keys, cut off where it is longer.
    titledLine(rowLayout(row), screen, trailing, {.filler = name});
    return row;
}

void WindowControlSettingsView::showBetweenScreens(
    const Localizer& localizer, const WindowControlStatus& status)
{
    m_betweenScreens->setTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Move Between Screens")));
    m_betweenTitles[0]->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Next Screen")));
    m_betweenTitles[1]->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Previous Screen")));
    // The outer index is the line and the inner one the chip on it. Right and down both go to the
    // next screen, left and up both to the previous one; for example, i = 1 and j = 0 give left,
    // the first chip beside Previous Screen.
    const std::array<std::array<ScreenDirection, 2>, 2> betweenDirections {
        {{ScreenDirection::right, ScreenDirection::down}, {ScreenDirection::left, ScreenDirection::up}}};
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t j = 0; j < 2; ++j)
            showChip(m_betweenChips[i][j], HotkeyCommand::cycleActiveWindow(betweenDirections[i][j]), status);
    }
}

// Refreshes the chord summary, the count, the pickers and the four tiles from the store's current
// tiling modifiers. A user's change takes the same way round: picker, store, signal, redraw.
void WindowControlSettingsView::showTiling(
    const Localizer& localizer, const QPalette& palette, const WindowControlStatus& status)
{
    SettingsStore& store = m_environment.settingsStore;
    const ModifierChord& tilingModifiers = store.windowControlSettings().tilingModifiers;
    const QString tilingTitle = localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Tile Current Screen"));
    m_tiling->setTitle(tilingTitle);
    m_tilingShortcutsTitle->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Shortcuts")));
    // One line stands for four shortcuts, since they share the modifiers and differ only in the
    // arrow. The chips below show them one by one with their own state of registration.
    m_tilingKeys->setText(ShortcutText::chord(tilingModifiers, QStringLiteral("←/→/↑/↓")));
    PageStyle::setTextColor(m_tilingKeys, PageStyle::secondaryText(palette));
    m_tilingModifiersTitle->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Modifiers")));
    m_tilingCount->setTitles({localizer.text(QT_TRANSLATE_NOOP("Lumaro", "2 Keys")),
                                 localizer.text(QT_TRANSLATE_NOOP("Lumaro", "3 Keys"))},
        localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Tiling Modifier Count")));
    // The count is not stored apart from the chord but taken from its length: a chord of two
    // modifiers selects 2, the choice titled "2 Keys".
    m_tilingCount->setValue(int(tilingModifiers.size()));
    // The first lambda returns a copy of the chord as it stands in the store when called, and the
    // second writes one position. The last one refers to the local tilingTitle and may therefore
    // be called only until this function returns.
    ModifierPicker::showChord(
        m_tilingPickers, [&store] { return store.windowControlSettings().tilingModifiers; },
        [&store](int at, HotkeyModifier modifier) { store.setWindowTilingModifier(at, modifier); },
        [&localizer](int i) {
            // Positions count from 0 in the code and from 1 for the user, so position 0 becomes
            // "Tiling Modifier 1".
            return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Tiling Modifier %lld"), {qlonglong(i + 1)});
        },
        [&](int i) { return AccessibleNames::chordPosition(tilingTitle, i, localizer); });
    for (const TileCell& cell : m_tileCells) {
        cell.title->setText(localizer.text(tileTitle(cell.direction)));
        showChip(cell.chip, HotkeyCommand::tileActiveWindow(cell.direction), status);
    }
    // The warning's text is fixed and its visibility alone depends on the status, so it can be
    // filled even while it is hidden.
    m_tilingWarning->setVisible(status.tilingConflict());
    m_tilingWarning->setContent(localizer.text(tilingShortcutsWarning), PageStyle::warning(palette));
}

// Works like showTiling(), but once per row, as maximize and minimize have separate chords that
// may differ in length. A row's shortcut selects the chord to read, the place to write and the
// command on the chip.
void WindowControlSettingsView::showWindowState(const Localizer& localizer, const WindowControlStatus& status)
{
    SettingsStore& store = m_environment.settingsStore;
    m_windowState->setTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Window State")));
    for (const WindowStateRow& row : m_windowStateRows) {
        // A copy for the lambdas below to capture by value, so they depend neither on the loop
        // variable nor on the row's record.
        const WindowStateShortcut shortcut = row.shortcut;
        const ModifierChord& chord = store.windowControlSettings().modifiers(shortcut);
        row.title->setText(localizer.text(windowStateTitle(shortcut)));
        // The titles follow the choices 1, 2 and 3 set in makeWindowStateRow(). Bare digits say
        // little when read aloud, so the accessible name adds the row's title, as in "Maximize
        // Active Window, Modifier Count".
        row.count->setTitles({localizer.text(QT_TRANSLATE_NOOP("Lumaro", "1")),
                                 localizer.text(QT_TRANSLATE_NOOP("Lumaro", "2")),
                                 localizer.text(QT_TRANSLATE_NOOP("Lumaro", "3"))},
            localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%@, %@"),
                {localizer.text(windowStateTitle(shortcut)),
                    localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Modifier Count"))}));
        row.count->setValue(int(chord.size()));
        ModifierPicker::showChord(
            row.pickers, [&store, shortcut] { return store.windowControlSettings().modifiers(shortcut); },
            [&store, shortcut](
                int at, HotkeyModifier modifier) { store.setWindowStateModifier(at, modifier, shortcut); },
            [&localizer](int i) {
                return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Modifier %lld"), {qlonglong(i + 1)});
            },
            [&localizer, shortcut](int i) {
                return AccessibleNames::chordPosition(
                    localizer.text(windowStateTitle(shortcut)), i, localizer);
            });
        // Turns the row's shortcut into its hotkey command. Like windowStateTitle(), it takes
        // whatever is not maximize as minimize, so a further window state would need its own case
        // in both.
        showChip(row.chip,
            shortcut == WindowStateShortcut::maximize ? HotkeyCommand::maximizeActiveWindow()
                                                      : HotkeyCommand::minimizeActiveWindow(),
            status);
    }
}

// The section is hidden as long as there is no result, and the label is then left alone. Later
// results replace one another, so only the latest is shown.
void WindowControlSettingsView::showLastAction(const Localizer& localizer, const QPalette& palette)
{
    const std::optional<ActiveWindowMoveResult>& last = m_environment.windowMoveManager.lastResult();
    m_lastAction->setVisible(last.has_value());
    m_lastAction->setTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Last Action")));
    if (last) {
        const auto kind = last->outcome.kind();
        // Only a moved or a minimized window counts as success; every other kind of outcome gets
        // the warning sign and color. A new kind that means success has to be added here.
        const bool succeeded = kind == ActiveWindowMoveOutcome::Kind::moved
            || kind == ActiveWindowMoveOutcome::Kind::minimized;
        m_lastResult->setContent(succeeded ? QStringLiteral("checkmark.circle.fill")
                                           : QStringLiteral("exclamationmark.triangle.fill"),
            last->feedbackMessage(), succeeded ? PageStyle::success(palette) : PageStyle::warning(palette),
            font());
    }
}

}  // namespace lumaro
