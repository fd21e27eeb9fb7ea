/*
 * Shows one display as an editable row and sends each edit to the screen manager under the
 * display's id. The row does not change its own copy of the display: the page passes the stored
 * state back through showDisplay(), which replaces the copy and runs showTexts(). Since that
 * rewrites the same controls the user edits, redraws must not count as edits; a signal blocker
 * guards the name field and m_showing guards the pickers. The environment is held by reference and
 * must outlive the row.
 */
#include "Views/SettingsWindow/Pages/DisplayRowView.h"

#include "Services/Accessibility/AccessibilityPermissionController.h"
#include "Services/Displays/CursorMover.h"
#include "Services/Displays/ScreenManager.h"
#include "Views/SettingsWindow/Controls/AccessibleNames.h"
#include "Views/SettingsWindow/Controls/DisplayNumberBadge.h"
#include "Views/SettingsWindow/Controls/PageStyle.h"
#include "Views/SettingsWindow/Controls/PopUpPicker.h"
#include "Views/SettingsWindow/Controls/SymbolLabel.h"
#include "Views/Shell/NamedImages.h"
#include "Views/Shell/SceneColorScheme.h"
#include "Views/Shell/SceneLanguage.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace lumaro {

namespace {

constexpr int nameFieldWidth = 260;
constexpr int pickerWidth = 250;
constexpr int testJumpSymbolSize = 14;

// Rounds half away from zero; a value that is not finite or does not fit shows as "?" rather than as
// whatever a failed conversion would give.
QString wholeNumber(double value)
{
    // NaN and infinities pass through round() unchanged and are caught below. The limit of 9.2e18
    // lies just under 2^63, about 9.223e18, so the cast cannot overflow. A value of -2.5 gives
    // "-3", and -0.4 gives "0".
    const double rounded = std::round(value);
    if (!std::isfinite(rounded) || std::abs(rounded) >= 9.2e18)
        return QStringLiteral("?");
    return QString::number(static_cast<qlonglong>(rounded));
}

// Indexed by the landing picker's position, so the order must match the items showPickers() adds:
// Screen Center at 0, Active Window Focus at 1.
const JumpPoint landingPoints[] = {JumpPoint::screenCenter, JumpPoint::activeWindowFocus};

}  // namespace

// Creates the controls, names them and connects them once. Handlers read m_display when they run
// rather than the constructor's argument, so they act on the display last shown.
DisplayRowView::DisplayRowView(
    const SettingsWindowEnvironment& environment, const DisplayInfo& display, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_display(display)
    , m_badge(new DisplayNumberBadge(this))
    , m_name(new QLineEdit(this))
    , m_main(new SymbolLabel(this))
    , m_metadata(new QLabel(this))
    , m_frames(new QLabel(this))
    , m_screenTitle(new QLabel(this))
    , m_screen(new PopUpPicker(this))
    , m_landingTitle(new QLabel(this))
    , m_landing(new PopUpPicker(this))
    , m_testJump(new QPushButton(this))
{
    setObjectName(QStringLiteral("displayRow-") + display.id());
    m_name->setObjectName(QStringLiteral("displayNameField"));
    m_name->setFixedWidth(nameFieldWidth);
    // Lets eventFilter() see when the field loses focus without a QLineEdit subclass.
    m_name->installEventFilter(this);
    m_main->setObjectName(QStringLiteral("mainDisplayLabel"));
    m_metadata->setObjectName(QStringLiteral("displayMetadata"));
    m_frames->setObjectName(QStringLiteral("displayFrames"));
    // Lets the user select the identity and frame texts, for example to copy them.
    for (QLabel* label : {m_metadata, m_frames})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_screen->setObjectName(QStringLiteral("screenNumberPicker"));
    m_landing->setObjectName(QStringLiteral("landingPicker"));
    m_testJump->setObjectName(QStringLiteral("testJumpButton"));
    m_screenTitle->setBuddy(m_screen);
    m_landingTitle->setBuddy(m_landing);

    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(8);
    nameLine->addWidget(m_name);
    nameLine->addWidget(m_main);
    nameLine->addStretch();

    auto* details = new QVBoxLayout;
    details->setSpacing(5);
    details->addLayout(nameLine);
    details->addWidget(m_metadata);
    details->addWidget(m_frames);

    auto* pickers = new QGridLayout;
    pickers->setHorizontalSpacing(8);
    pickers->setVerticalSpacing(7);
    pickers->addWidget(m_screenTitle, 0, 0, Qt::AlignRight);
    pickers->addWidget(m_screen, 0, 1);
    pickers->addWidget(m_landingTitle, 1, 0, Qt::AlignRight);
    pickers->addWidget(m_landing, 1, 1);
    pickers->addWidget(m_testJump, 2, 1, Qt::AlignRight);
    // Both pickers come out 180 pixels wide, so their edges line up in every language.
    m_screen->setFixedWidth(pickerWidth - 70);
    m_landing->setFixedWidth(pickerWidth - 70);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 7, 8, 7);
    row->setSpacing(14);
    row->addWidget(m_badge, 0, Qt::AlignVCenter);
    row->addLayout(details, 1);
    row->addSpacing(12);
    row->addLayout(pickers);

    // Every change of the text, typed or made through the accessibility interface (dictation, on-screen
    // keyboards); the row's own redraws block the signal.
    connect(m_name, &QLineEdit::textChanged, this,
        [this](const QString& text) { m_environment.screenManager.renameDisplay(m_display.id(), text); });
    // QComboBox emits activated for a choice by the user, even of the entry already selected, and
    // not for setCurrentIndex(). The Not Managed entry has no item data, so its invalid variant
    // becomes nullopt and clears the assignment; "Screen 2" carries 2.
    connect(m_screen, &QComboBox::activated, this, [this](int index) {
        if (m_showing)
            return;
        const QVariant number = m_screen->itemData(index);
        m_environment.screenManager.assignDisplay(
            m_display.id(), number.isValid() ? std::optional<int>(number.toInt()) : std::nullopt);
    });
    connect(m_landing, &QComboBox::activated, this, &DisplayRowView::landingPicked);
    // The outcome of the jump is not handled here; the page shows it in its footer when the cursor
    // mover reports its last result.
    connect(m_testJump, &QPushButton::clicked, this,
        [this] { m_environment.cursorMover.moveToDisplay(m_display.id()); });

    showTexts();
}

// The copy has to be replaced before the redraw, which reads only from it. The page passes a
// display with the same displayID as the one the row already has.
void DisplayRowView::showDisplay(const DisplayInfo& display)
{
    m_display = display;
    showTexts();
}

// Rewrites all controls from m_display, the language and the colour scheme. It serves both a
// changed display and a changed language or scheme, and it must not write anything back to the
// screen manager.
void DisplayRowView::showTexts()
{
    const Localizer& localizer = m_environment.language.localizer();
    const QPalette palette = SceneColorScheme::palette(m_environment.colorScheme.colorScheme());
    const QColor secondary = PageStyle::secondaryText(palette);
    const QColor accent = SceneColorScheme::accentColor(m_environment.colorScheme.colorScheme());

    m_badge->setNumber(m_display.assignedIndex ? std::optional<QString>(
                           localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%lld"), {*m_display.assignedIndex}))
                                               : std::nullopt,
        accent, secondary);
    // Gives the badge a spoken form: an assigned index of 2 is announced as "Screen 2", and no
    // index as "Not Managed".
    m_badge->setAccessibleName(m_display.assignedIndex
            ? localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Screen %lld"), {*m_display.assignedIndex})
            : localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Not Managed")));

    showName();
    // Appears when the field is empty, so a display without a custom name still shows what the
    // system calls it.
    m_name->setPlaceholderText(m_display.systemName);
    m_name->setAccessibleName(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Display name")));

    m_main->setVisible(m_display.isMain);
    m_main->setContent(QStringLiteral("star.fill"), localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Main")),
        secondary, PageStyle::captionFont());

    // The locale decides how the scale factor is written: 1.5 appears as "1,5" where a comma is
    // the decimal separator.
    m_metadata->setText(metadata(m_display, m_environment.language.locale()));
    m_metadata->setFont(PageStyle::captionFont());
    PageStyle::setTextColor(m_metadata, secondary);

    m_frames->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Frame %@ · Visible %@"),
        {shortDescription(m_display.frame), shortDescription(m_display.visibleFrame)}));
    // The sans face's figures share one width, so the columns of numbers stay steady.
    m_frames->setFont(PageStyle::caption2Font());
    PageStyle::setTextColor(m_frames, PageStyle::tertiaryText(palette));

    m_screenTitle->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Screen")));
    m_landingTitle->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Landing")));
    m_screen->setAccessibleName(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Screen")));
    m_landing->setAccessibleName(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Landing")));
    m_testJump->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Test Jump")));
    // Every row has these controls; the display they belong to tells them apart.
    const QString display = m_display.customName.value_or(m_display.systemName);
    // The list's type is spelled out because the three pointers have different types, from which
    // none could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*> {m_name, m_screen, m_landing})
        control->setAccessibleDescription(display);
    m_testJump->setAccessibleDescription(AccessibleNames::testJump(display, localizer));
    m_testJump->setIcon(
        NamedImages::symbolIcon(QStringLiteral("cursorarrow.rays"), palette, testJumpSymbolSize));
    showPickers();
}

// The page chains these across its rows with setTabOrder(), so a new focusable control has to be
// added here at its place in the order.
std::vector<QWidget*> DisplayRowView::tabStops() const
{
    return {m_name, m_screen, m_landing, m_testJump};
}

// Updates the name field without disturbing typing. With focus and "Desk " in the field, the
// stored "Desk" equals the trimmed text, so the space stays and a second word can follow. If the
// stored name is something else, it replaces the text even during typing.
void DisplayRowView::showName()
{
    const QString stored = m_display.customName.value_or(QString());
    // The screen manager stores the name trimmed; the text being typed keeps its spaces until the field
    // is left, unless the stored name changed for another reason.
    if (m_name->hasFocus() && m_name->text().trimmed() == stored)
        return;
    // Setting an equal text again would still move the caret to the end.
    if (m_name->text() != stored)
        showStoredName();
}

// Rebuilds both pickers, because their texts depend on the language and the screen numbers on the
// screen manager. The flag stays set from the first clear() to the last selection, so the handlers
// ignore whatever the filling triggers.
void DisplayRowView::showPickers()
{
    const Localizer& localizer = m_environment.language.localizer();
    m_showing = true;
    m_screen->clear();
    m_screen->addItem(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Not Managed")));
    // Each number is stored as item data, so picking and finding an entry never depend on its
    // translated text.
    for (int number : m_environment.screenManager.availableAssignmentIndices())
        m_screen->addItem(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Screen %lld"), {number}), number);
    // findData() gives -1 for a number that is not on offer, and max() turns that into 0, the Not
    // Managed entry.
    m_screen->setCurrentIndex(
        m_display.assignedIndex ? std::max(m_screen->findData(*m_display.assignedIndex), 0) : 0);

    m_landing->clear();
    m_landing->addItem(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Screen Center")));
    m_landing->addItem(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Active Window Focus")));
    m_landing->setCurrentIndex(m_display.defaultJumpPoint == JumpPoint::activeWindowFocus ? 1 : 0);
    m_showing = false;
}

// Stores the picked landing point. The bounds check covers -1, which a combo box uses for no
// selection, as well as positions beyond the table.
void DisplayRowView::landingPicked(int index)
{
    if (m_showing || index < 0 || index >= int(std::size(landingPoints)))
        return;
    const JumpPoint jumpPoint = landingPoints[index];
    // Writing first: the row may be shown anew while the request below runs.
    const bool asksForAccess = jumpPoint == JumpPoint::activeWindowFocus
        && m_environment.permissionController.status() == AccessibilityPermissionStatus::notAuthorized;
    m_environment.screenManager.setDefaultJumpPoint(m_display.id(), jumpPoint);
    // The choice is stored whether or not access is granted later; the request is made only when
    // the status was notAuthorized.
    if (asksForAccess)
        m_environment.permissionController.requestAccess();
}

void DisplayRowView::showStoredName()
{
    // Without the blocker, setText() would emit textChanged and the name would be sent to the
    // screen manager as a rename.
    const QSignalBlocker blocker(m_name);
    m_name->setText(m_display.customName.value_or(QString()));
}

// On leaving the field, "Desk " turns into the stored "Desk". The event is still passed on, so the
// line edit handles its own loss of focus.
bool DisplayRowView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_name && event->type() == QEvent::FocusOut)
        showStoredName();
    return QWidget::eventFilter(watched, event);
}

// The frame is multiplied by the scale factor before rounding: 1512 by 982 at 2 gives 3024 × 1964,
// and a width of 1707 at 1.5 gives 2560.5, shown as 2561. The shortest number format writes a
// factor of 2 without decimals.
QString DisplayRowView::metadata(const DisplayInfo& display, const QLocale& locale)
{
    return QStringLiteral("ID ") + QString::number(display.displayID) + QStringLiteral(" · ")
        + wholeNumber(display.frame.width() * display.scaleFactor) + QStringLiteral(" × ")
        + wholeNumber(display.frame.height() * display.scaleFactor) + QStringLiteral(" px · ")
        + locale.toString(display.scaleFactor, 'g', QLocale::FloatingPointShortest) + QStringLiteral("×");
}

// Each of the four values is rounded on its own, so a width shown here can differ by one from the
// difference between two rounded edges.
QString DisplayRowView::shortDescription(const Rect& rect)
{
    return QStringLiteral("(") + wholeNumber(rect.x) + QStringLiteral(", ") + wholeNumber(rect.y)
        + QStringLiteral(", ") + wholeNumber(rect.w) + QStringLiteral(", ") + wholeNumber(rect.h)
        + QStringLiteral(")");
}

}  // namespace lumaro
