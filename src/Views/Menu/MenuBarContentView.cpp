/*
 * Fills the tray menu from the services and turns clicks back into calls on them. Opening the menu
 * triggers rebuild(), which discards the old rows and adds new ones through addItem() for choices
 * and addTextRow() for captions. Enabled states are thus a snapshot taken at opening, while the
 * actions run against the services at the moment of the click. The services, language, colour
 * scheme and system localizer are held by reference and must outlive the menu.
 */
#include "Views/Menu/MenuBarContentView.h"

#include "Platform/Localizer.h"
#include "Views/Menu/AboutPanel.h"
#include "Views/Shell/NamedImages.h"
#include "Views/Shell/SceneColorScheme.h"
#include "Views/Shell/SceneLanguage.h"

#include <QLabel>
#include <QWidgetAction>

namespace lumaro {

namespace {

struct DirectionRow {
    ScreenDirection direction;
    const char* key;
    const char* symbol;
};

// The order here is the order in the menu. The keys are merely marked for translation and get
// looked up in rebuild(), so a change of language needs no change to this table.
constexpr DirectionRow directionRows[] = {
    {ScreenDirection::left, QT_TRANSLATE_NOOP("Lumaro", "Jump Left"), "arrow.left"},
    {ScreenDirection::right, QT_TRANSLATE_NOOP("Lumaro", "Jump Right"), "arrow.right"},
    {ScreenDirection::up, QT_TRANSLATE_NOOP("Lumaro", "Jump Up"), "arrow.up"},
    {ScreenDirection::down, QT_TRANSLATE_NOOP("Lumaro", "Jump Down"), "arrow.down"},
};

}  // namespace

MenuBarContentView::MenuBarContentView(MenuBarServing& services, DistributionConfiguration distribution,
    BundleInfo bundle, const SceneLanguage& language, SceneColorScheme& colorScheme,
    const Localizer& systemLocalizer, QWidget* parent)
    : QMenu(parent)
    , m_services(services)
    , m_distribution(distribution)
    , m_bundle(std::move(bundle))
    , m_language(language)
    , m_colorScheme(colorScheme)
    , m_systemLocalizer(systemLocalizer)
{
    setObjectName(QStringLiteral("menuBarContentView"));
    colorScheme.follow(this);
    connect(this, &QMenu::aboutToShow, this, &MenuBarContentView::rebuild);
    // Gives the menu its rows before it is first opened, so it is never handed out empty.
    rebuild();
}

MenuBarContentView::~MenuBarContentView()
{
    // The panel is created without a parent, so nothing else deletes it with the menu. The
    // QPointer is null if it was never opened or is already gone, and deleting null does nothing.
    delete m_aboutPanel;
}

QString MenuBarContentView::versionSummary(const BundleInfo& bundle)
{
    const QString version = bundle.shortVersion.isEmpty() ? QStringLiteral("\u2014") : bundle.shortVersion;
    // Both values are filled in by a single arg() call, so a percent sign in the version is not
    // taken for a placeholder. A build without a version gives "— (27)".
    return bundle.build.isEmpty() ? version : QStringLiteral("%1 (%2)").arg(version, bundle.build);
}

const char* MenuBarContentView::channelLabelKey(DistributionChannel channel)
{
    switch (channel) {
    case DistributionChannel::appStore: return QT_TRANSLATE_NOOP("Lumaro", "App Store Version");
    case DistributionChannel::direct: return QT_TRANSLATE_NOOP("Lumaro", "Direct Version");
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new channel is not handled.
    return "";
}

void MenuBarContentView::rebuild()
{
    const Localizer& localizer = m_language.localizer();
    // Deletes the actions the menu owns, so a QAction pointer from an earlier build must not be
    // kept.
    clear();
    addTextRow(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Lumaro")), true);
    addSeparator();
    for (const int screen : m_services.managedScreenIndices()) {
        // The index is captured by value because the action runs long after the loop has ended.
        // Screen 2 gets the symbol "2.circle" and, untranslated, the text "Jump to Screen 2".
        addItem(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Jump to Screen %lld"), {screen}),
            QStringLiteral("%1.circle").arg(screen), m_services.canMoveToScreen(screen),
            [this, screen] { m_services.moveToScreen(screen); });
    }
    addSeparator();
    for (const DirectionRow& row : directionRows) {
        const ScreenDirection direction = row.direction;
        addItem(localizer.text(row.key), QString::fromLatin1(row.symbol), m_services.canMoveIn(direction),
            [this, direction] { m_services.moveToDirectionalScreen(direction); });
    }
    addSeparator();
    addItem(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Show Screen Overlay")),
        QStringLiteral("rectangle.on.rectangle"), true,
        [this] { m_services.handle(HotkeyCommand::showOverlay()); });
    addItem(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Find Cursor")), QStringLiteral("scope"), true,
        [this] { m_services.handle(HotkeyCommand::findCursor()); });
    addSeparator();
    addItem(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "About Lumaro...")), QStringLiteral("info.circle"),
        true, [this] { showAboutPanel(); });
    addItem(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Check for Updates...")),
        QStringLiteral("arrow.triangle.2.circlepath"), m_services.canCheckForUpdates(),
        [this] { m_services.checkForUpdates(); });
    addItem(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Preferences...")), QStringLiteral("gearshape"), true,
        [this] { m_services.openPreferences(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    addSeparator();
    // Joins two separately translated parts; untranslated, a direct build reads "Direct Version ·
    // 1.4 (27)".
    addTextRow(localizer.text(channelLabelKey(m_distribution.channel))
            + localizer.text(QT_TRANSLATE_NOOP("Lumaro", " · %@"), {versionSummary(m_bundle)}),
        false);
    addItem(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Quit Lumaro")), QStringLiteral("power"), true,
        [this] { m_services.quit(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

QAction* MenuBarContentView::addItem(
    const QString& text, const QString& symbol, bool enabled, std::function<void()> action)
{
    // The texts may come from translations; an ampersand must never turn into a mnemonic.
    QString label = text;
    // Qt shows a doubled ampersand as a single one: "R&D" is passed as "R&&D" and appears as
    // "R&D". The replacement changes the string in place, hence the copy.
    QAction* item
        = addAction(NamedImages::symbolIcon(symbol, palette()), label.replace(u'&', QStringLiteral("&&")));
    item->setEnabled(enabled);
    connect(item, &QAction::triggered, this, std::move(action));
    return item;
}

void MenuBarContentView::addTextRow(const QString& text, bool headline)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(12, headline ? 4 : 2, 12, headline ? 4 : 2);
    QFont font = label->font();
    if (headline)
        font.setBold(true);
    else
        font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    // The row is never chosen, so it is disabled; it keeps its own colours all the same.
    QPalette colours = palette();
    // The colour is taken from the active group and written to all three, since a label in a
    // disabled row would otherwise be drawn in the greyed disabled colour.
    const QColor colour
        = colours.color(QPalette::Active, headline ? QPalette::WindowText : QPalette::PlaceholderText);
    colours.setColor(QPalette::Disabled, QPalette::WindowText, colour);
    colours.setColor(QPalette::Active, QPalette::WindowText, colour);
    colours.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    label->setPalette(colours);
    auto* row = new QWidgetAction(this);
    // The action takes ownership of the label, which was created without a parent, and is itself
    // owned by the menu, so clear() removes both.
    row->setDefaultWidget(label);
    row->setText(text);
    row->setEnabled(false);
    addAction(row);
}

void MenuBarContentView::showAboutPanel()
{
    // Created at the first request and then reused, so its texts stay as they were when it was
    // made. The QPointer turns null if the panel is destroyed, and the next request makes a new
    // one.
    if (!m_aboutPanel)
        m_aboutPanel = new AboutPanel(
            m_systemLocalizer, channelLabelKey(m_distribution.channel), versionSummary(m_bundle));
    m_aboutPanel->present();
}

}  // namespace lumaro
