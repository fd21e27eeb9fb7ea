/*
 * Lists the connected displays as rows above a footer with the last cursor move, three counts and
 * a refresh button. The screen manager owns the display data: its displaysChanged signal runs
 * showDisplays(), which matches the rows to the new list, and then showFooter(). A new move result
 * redraws only the footer, while a change of language or colour scheme goes through showTexts(),
 * which covers the rows and the footer as well. The environment is held by reference and handed on
 * to every row, so it must outlive the page.
 */
#include "Views/SettingsWindow/Pages/DisplaySettingsView.h"

#include "Platform/Localizer.h"
#include "Services/Displays/CursorMover.h"
#include "Services/Displays/ScreenManager.h"
#include "Views/SettingsWindow/Controls/PageStyle.h"
#include "Views/SettingsWindow/Controls/SymbolLabel.h"
#include "Views/SettingsWindow/Pages/DisplayRowView.h"
#include "Views/Shell/NamedImages.h"
#include "Views/Shell/SceneColorScheme.h"
#include "Views/Shell/SceneLanguage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace lumaro {

namespace {

constexpr int emptySymbolSize = 40;

// Merges several lambdas into one callable whose overloads std::visit() can choose from by the
// type of the alternative. The using declaration is needed because call operators inherited from
// different bases do not overload each other by themselves.
template <typename... Handlers> struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Spelled out for compilers and tools without aggregate deduction (clang-tidy among them).
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

// The name a display goes by: its custom name, else the system's.
QString displayName(const DisplayInfo& display)
{
    return display.customName.value_or(display.systemName);
}

}  // namespace

// Builds the fixed parts of the page; rows are made later by showDisplays(). Widgets created here
// without a parent get one as soon as they are put into a layout, the stack or the scroll area,
// which then takes care of deleting them.
DisplaySettingsView::DisplaySettingsView(const SettingsWindowEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_list(new QStackedWidget(this))
    , m_emptyTitle(new QLabel)
    , m_emptySymbol(new QLabel)
    , m_rowsLayout(nullptr)
    , m_lastResult(new SymbolLabel(this))
    , m_detected(new QLabel(this))
    , m_managed(new QLabel(this))
    , m_available(new QLabel(this))
    , m_refresh(new QPushButton(this))
{
    // The empty state.
    auto* empty = new QWidget;
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch();
    emptyLayout->addWidget(m_emptySymbol, 0, Qt::AlignHCenter);
    emptyLayout->addWidget(m_emptyTitle, 0, Qt::AlignHCenter);
    emptyLayout->addStretch();
    m_emptyTitle->setObjectName(QStringLiteral("noDisplaysDetected"));
    QFont emptyFont = m_emptyTitle->font();
    emptyFont.setPointSizeF(emptyFont.pointSizeF() * 1.3);
    emptyFont.setBold(true);
    m_emptyTitle->setFont(emptyFont);

    // The rows, in a scrolling inset list.
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("displayList"));
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(12, 8, 12, 8);
    m_rowsLayout->setSpacing(0);
    // This stretch stays the last item and pushes the rows to the top; showDisplays() inserts the
    // rows before it.
    m_rowsLayout->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(rows);
    // The rows widget follows the width of the viewport, which is why the list can do without a
    // horizontal scroll bar.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Tab moves through the rows' controls and scrolls each into view; the list is no Tab stop itself.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The order matters: showDisplays() selects the empty state as index 0 and the list as index
    // 1.
    m_list->addWidget(empty);
    m_list->addWidget(scroll);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    m_lastResult->setObjectName(QStringLiteral("lastCursorMoveResult"));
    m_refresh->setObjectName(QStringLiteral("refreshDisplaysButton"));
    auto* counts = new QHBoxLayout;
    counts->addWidget(m_detected);
    counts->addWidget(m_managed);
    counts->addWidget(m_available);
    counts->addStretch();
    counts->addWidget(m_refresh);

    auto* footer = new QVBoxLayout;
    footer->setContentsMargins(12, 12, 12, 12);
    footer->setSpacing(8);
    footer->addWidget(m_lastResult);
    footer->addLayout(counts);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_list, 1);
    page->addWidget(divider);
    page->addLayout(footer);

    // The button redraws nothing itself; a changed list comes back through displaysChanged.
    connect(m_refresh, &QPushButton::clicked, this, [this] { m_environment.screenManager.refresh(); });
    // The footer depends on the displays too, both for its counts and for the name in a message
    // such as "Moved to Desk".
    connect(&environment.screenManager, &ScreenManager::displaysChanged, this, [this] {
        showDisplays();
        showFooter();
    });
    connect(
        &environment.cursorMover, &CursorMover::lastResultChanged, this, &DisplaySettingsView::showFooter);
    connect(&environment.language, &SceneLanguage::changed, this, &DisplaySettingsView::showTexts);
    connect(&environment.colorScheme, &SceneColorScheme::changed, this, &DisplaySettingsView::showTexts);

    // The rows must exist before showTexts() goes over them. Its closing call to showFooter()
    // fills in the footer for the first time.
    showDisplays();
    showTexts();
}

// Brings the rows in line with the screen manager's list, reusing the row of each display that is
// still there. With rows for 1, 2 and 3 and a new list of 3, 1 and 4, it keeps the rows of 3 and
// 1, makes one for 4 and deletes that of 2.
void DisplaySettingsView::showDisplays()
{
    const std::vector<DisplayInfo>& displays = m_environment.screenManager.displays();
    m_list->setCurrentIndex(displays.empty() ? 0 : 1);

    // Rows are kept per display, so a name being typed keeps its field, caret and focus.
    std::vector<DisplayRowView*> rows;
    for (const DisplayInfo& display : displays) {
        // Matched by displayID rather than by position or name, since both of those can change
        // while the display stays the same.
        const auto kept = std::find_if(m_rows.begin(), m_rows.end(),
            [&](const DisplayRowView* row) { return row->display().displayID == display.displayID; });
        if (kept != m_rows.end()) {
            (*kept)->showDisplay(display);
            rows.push_back(*kept);
            // Taking each reused row out of m_rows leaves exactly the rows whose displays are
            // gone, which the next loop deletes. The pointer was copied to the new list first,
            // because erasing invalidates the iterator.
            m_rows.erase(kept);
        } else {
            rows.push_back(new DisplayRowView(m_environment, display));
        }
    }
    // Destroying a widget also removes it from its layout and from its parent.
    for (DisplayRowView* gone : m_rows)
        delete gone;
    m_rows = std::move(rows);
    // All rows are taken out before any is put back, so their order follows the list even when
    // displays swapped places. Leaving the layout does not change a row's parent or hide it, so a
    // focused name field keeps its focus. For a row just created this does nothing.
    for (DisplayRowView* row : m_rows)
        m_rowsLayout->removeWidget(row);
    // Inserting at i keeps every row ahead of the trailing stretch. New rows also get their parent
    // here.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_rowsLayout->insertWidget(int(i), m_rows[i]);
    // Tab follows the page from top to bottom: rows made after the footer would otherwise come after it.
    QWidget* previous = nullptr;
    // Links each control to the one before it, across row boundaries: the last control of one row
    // leads to the first of the next.
    for (DisplayRowView* row : m_rows) {
        for (QWidget* control : row->tabStops()) {
            if (previous)
                setTabOrder(previous, control);
            previous = control;
        }
    }
    // Without any rows there is nothing to link, and previous is still null.
    if (previous)
        setTabOrder(previous, m_refresh);
}

// Redraws the result line and the counts from current state, so it can be called after any change
// without knowing which one it was.
void DisplaySettingsView::showFooter()
{
    const Localizer& localizer = m_environment.language.localizer();
    const QPalette palette = SceneColorScheme::palette(m_environment.colorScheme.colorScheme());
    const ScreenManager& screens = m_environment.screenManager;

    const std::optional<CursorMoveResult>& result = m_environment.cursorMover.lastResult();
    // Until a first result exists the line is hidden, and its content is left alone.
    m_lastResult->setVisible(result.has_value());
    if (result) {
        const OutcomeStyle style = outcomeStyle(*result);
        m_lastResult->setContent(QString::fromLatin1(style.symbol),
            message(*result, screens.displays(), localizer),
            style.tone == OutcomeTone::warning ? PageStyle::warning(palette)
                                               : PageStyle::secondaryText(palette),
            font());
    }

    // The sizes are cast because the "%lld" placeholder is filled from a qlonglong rather than a
    // size_t.
    m_detected->setText(
        localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%lld detected"), {qlonglong(screens.displays().size())}));
    m_managed->setText(localizer.text(
        QT_TRANSLATE_NOOP("Lumaro", "%lld managed"), {qlonglong(screens.managedDisplays().size())}));
    // This number is managedDisplayLimit() itself; the displays already managed are not
    // subtracted.
    m_available->setText(
        localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%lld available"), {screens.managedDisplayLimit()}));
    for (QLabel* count : {m_detected, m_managed, m_available})
        PageStyle::setTextColor(count, PageStyle::secondaryText(palette));
}

// Redraws whatever depends on language or colours. Symbols are pixmaps and icons made for one
// palette, so they are created again here.
void DisplaySettingsView::showTexts()
{
    const Localizer& localizer = m_environment.language.localizer();
    const QPalette palette = SceneColorScheme::palette(m_environment.colorScheme.colorScheme());
    m_emptyTitle->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "No Displays Detected")));
    m_emptySymbol->setPixmap(NamedImages::symbol(QStringLiteral("display.trianglebadge.exclamationmark"),
        emptySymbolSize, PageStyle::secondaryText(palette), devicePixelRatioF()));
    m_refresh->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Refresh")));
    m_refresh->setIcon(NamedImages::symbolIcon(QStringLiteral("arrow.clockwise"), palette));
    for (DisplayRowView* row : m_rows)
        row->showTexts();
    showFooter();
}

// Turns a move result into a sentence using only its arguments. The visit needs a handler for
// every alternative of the result, all returning QString, so a new alternative without one fails
// to compile instead of showing nothing.
QString DisplaySettingsView::message(
    const CursorMoveResult& result, const std::vector<DisplayInfo>& displays, const Localizer& localizer)
{
    using namespace cursor_move;
    return std::visit(
        Overloaded {
            [&](const Moved& moved) {
                // A screen number takes precedence over a name: with index 2 the text is "Moved to
                // Screen 2", whatever the display is called.
                if (moved.assignedIndex)
                    return localizer.text(
                        QT_TRANSLATE_NOOP("Lumaro", "Moved to Screen %lld"), {*moved.assignedIndex});
                // Only the id is in the result, so the name is looked up in the current list. The
                // display may have been disconnected since the move, in which case the text names
                // none.
                const auto display = std::find_if(displays.begin(), displays.end(),
                    [&](const DisplayInfo& each) { return each.displayID == moved.displayID; });
                return display == displays.end()
                    ? localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Cursor moved"))
                    : localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Moved to %@"), {displayName(*display)});
            },
            [&](const Focusing& focusing) {
                return focusing.assignedIndex
                    ? localizer.text(
                        QT_TRANSLATE_NOOP("Lumaro", "Focusing Screen %lld..."), {*focusing.assignedIndex})
                    : localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Focusing active window..."));
            },
            [&](const ScreenUnavailable& unavailable) {
                return localizer.text(
                    QT_TRANSLATE_NOOP("Lumaro", "Screen %lld is not available"), {unavailable.index});
            },
            [&](const DisplayUnavailable&) {
                return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Display is no longer available"));
            },
            [&](const PermissionRequired&) {
                return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Accessibility permission is required"));
            },
            [&](const NoDirectionalTarget& target) {
                return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "No managed display to the %@"),
                    {rawValue(target.direction)});
            },
            [&](const MovementFailed&) {
                return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "macOS could not move the cursor"));
            },
            [&](const CurrentDisplayUnavailable&) {
                return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Current display could not be detected"));
            },
            [&](const SingleManagedDisplay&) {
                return localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Only one managed display is available"));
            },
        },
        result);
}

// Picks the symbol and tone that go with message().
DisplaySettingsView::OutcomeStyle DisplaySettingsView::outcomeStyle(const CursorMoveResult& result)
{
    if (std::holds_alternative<cursor_move::Moved>(result))
        return {"checkmark.circle", OutcomeTone::secondary};
    if (std::holds_alternative<cursor_move::Focusing>(result))
        return {"scope", OutcomeTone::secondary};
    // Everything but a finished or running move counts as a warning. Unlike message(), this also
    // takes in an alternative added later, without a compile error as a reminder.
    return {"exclamationmark.triangle", OutcomeTone::warning};
}

}  // namespace lumaro
