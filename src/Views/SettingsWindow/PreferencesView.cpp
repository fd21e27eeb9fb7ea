#include "Views/SettingsWindow/PreferencesView.h"

#include "Views/SettingsWindow/Controls/FocusRing.h"
#include "Views/SettingsWindow/Pages/DisplaySettingsView.h"
#include "Views/SettingsWindow/Pages/GeneralSettingsView.h"
#include "Views/SettingsWindow/Pages/ShortcutsSettingsView.h"
#include "Views/SettingsWindow/Pages/StartHereSettingsView.h"
#include "Views/SettingsWindow/Pages/WindowActionsSettingsView.h"
#include "Views/SettingsWindow/SettingsWriteErrorBanner.h"
#include "Views/SettingsWindow/UnreadableSettingsNotice.h"
#include "Views/Shell/NamedImages.h"
#include "Views/Shell/SceneColorScheme.h"
#include "Views/Shell/SceneLanguage.h"

#include <QKeyEvent>
#include <QProxyStyle>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace lumaro {

namespace {

struct Tab {
    const QString& identifier;
    const char* label;
    const char* symbol;
    QWidget* (*makePage)(const SettingsWindowEnvironment& environment, PlainTabBinding selectedTab);
};

const std::array<Tab, 5>& tabTable()
{
    static const std::array<Tab, 5> table {{
        {PreferencesTabSelection::startHere, QT_TRANSLATE_NOOP("Lumaro", "Start Here"), "play.circle",
            [](const SettingsWindowEnvironment& environment, PlainTabBinding selectedTab) -> QWidget* {
                return new StartHereSettingsView(environment, selectedTab);
            }},
        {PreferencesTabSelection::screens, QT_TRANSLATE_NOOP("Lumaro", "Screens"), "display.2",
            [](const SettingsWindowEnvironment& environment, PlainTabBinding) -> QWidget* {
                return new DisplaySettingsView(environment);
            }},
        {PreferencesTabSelection::cursorAndApps, QT_TRANSLATE_NOOP("Lumaro", "Cursor & Apps"),
            "cursorarrow.motionlines",
            [](const SettingsWindowEnvironment& environment, PlainTabBinding) -> QWidget* {
                return new ShortcutsSettingsView(environment);
            }},
        {PreferencesTabSelection::windows, QT_TRANSLATE_NOOP("Lumaro", "Windows"), "macwindow.on.rectangle",
            [](const SettingsWindowEnvironment& environment, PlainTabBinding) -> QWidget* {
                return new WindowActionsSettingsView(environment);
            }},
        {PreferencesTabSelection::settings, QT_TRANSLATE_NOOP("Lumaro", "Settings"), "gearshape",
            [](const SettingsWindowEnvironment& environment, PlainTabBinding selectedTab) -> QWidget* {
                return new GeneralSettingsView(environment, selectedTab);
            }},
    }};
    return table;
}

// The application's style, with the tabs centred above the pages as a settings window shows them.
class CenteredTabsStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
        QStyleHintReturn* returnData) const override
    {
        if (hint == SH_TabBar_Alignment)
            return Qt::AlignCenter;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Tab labels treat "&" as a mnemonic marker; ours are plain text.
QString plainLabel(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

PreferencesView::PreferencesView(const SettingsWindowEnvironment& environment, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_environment(environment)
    , m_selection(environment.defaults)
    , m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("settingsWindow"));
    // It opens at its smallest size; a user who wants more of a page at once makes it larger.
    setMinimumSize(minimumContentSize);
    resize(minimumContentSize);
    m_tabs->setObjectName(QStringLiteral("settingsTabs"));
    m_tabs->setDocumentMode(true);
    m_tabs->setUsesScrollButtons(false);
    auto* tabsStyle = new CenteredTabsStyle;
    tabsStyle->setParent(this);
    m_tabs->setStyle(tabsStyle);
    m_tabs->tabBar()->setStyle(tabsStyle);
    m_tabs->tabBar()->setExpanding(false);

    // Each tab holds its page from the first time it is shown, so the window opens with the one page it
    // shows made, not all five.
    for (const Tab& tab : tabTable()) {
        auto* holder = new QWidget;
        holder->setObjectName(tab.identifier);
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        m_tabs->addTab(holder, QString());
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->addWidget(new SettingsWriteErrorBanner(environment, this));
    layout->addWidget(new UnreadableSettingsNotice(environment, this));
    layout->addWidget(m_tabs);

    // The usual way to close a window from the keyboard; Escape too, as keyPressEvent says.
    auto* close = new QShortcut(QKeySequence::Close, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // The next and previous page from anywhere in the window, wrapping around, as tabbed windows do.
    const struct {
        QKeySequence keys;
        int step;
    } pageKeys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1}, {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto& [keys, step] : pageKeys) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, step = step] {
            m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + m_tabs->count()) % m_tabs->count());
        });
    }
    new FocusRing(this);

    environment.colorScheme.follow(this);
    showTexts();
    showSymbols();
    showSelection();
    connect(&environment.language, &SceneLanguage::changed, this, &PreferencesView::showTexts);
    connect(&environment.colorScheme, &SceneColorScheme::changed, this, &PreferencesView::showSymbols);
    connect(&m_selection, &PreferencesTabSelection::changed, this, &PreferencesView::showSelection);
    connect(m_tabs, &QTabWidget::currentChanged, this, &PreferencesView::tabPicked);
}

void PreferencesView::keyPressEvent(QKeyEvent* event)
{
    // Escape as dialogs take it: it reaches the window only when the focused control has no use for it, and
    // an open list or sheet, a window of its own, closes first.
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PreferencesView::showTexts()
{
    const Localizer& localizer = m_environment.language.localizer();
    setWindowTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Lumaro Settings")));
    for (std::size_t i = 0; i < tabTable().size(); ++i) {
        const QString label = localizer.text(tabTable()[i].label);
        m_tabs->setTabText(int(i), plainLabel(label));
        m_tabs->setTabToolTip(int(i), label);
    }
}

void PreferencesView::showSymbols()
{
    const QPalette palette = SceneColorScheme::palette(m_environment.colorScheme.colorScheme());
    for (std::size_t i = 0; i < tabTable().size(); ++i)
        m_tabs->setTabIcon(
            int(i), NamedImages::symbolIcon(QString::fromLatin1(tabTable()[i].symbol), palette));
}

void PreferencesView::showSelection()
{
    showTab(m_selection.selectedTab());
}

void PreferencesView::showTab(const QString& tab)
{
    // An identifier that names no tab shows the first one; nothing rewrites a stored one.
    const int index = std::max(int(PreferencesTabSelection::tabs().indexOf(tab)), 0);
    makePage(index);
    m_showingSelection = true;
    m_tabs->setCurrentIndex(index);
    m_showingSelection = false;
}

void PreferencesView::tabPicked(int index)
{
    if (m_showingSelection || index < 0)
        return;
    makePage(index);
    m_selection.pickTab(PreferencesTabSelection::tabs().at(index));
}

void PreferencesView::makePage(int index)
{
    QWidget* holder = m_tabs->widget(index);
    if (holder->layout()->count() > 0)
        return;
    // Pages may keep the window's own copy of the environment: it lives exactly as long as they do.
    QWidget* page = tabTable()[std::size_t(index)].makePage(m_environment, PlainTabBinding(m_selection));
    holder->layout()->addWidget(page);
    // Shown now: a widget added to a shown window would only be shown on the event loop's next turn, after
    // the tab's first frame.
    page->show();
}

}  // namespace lumaro
