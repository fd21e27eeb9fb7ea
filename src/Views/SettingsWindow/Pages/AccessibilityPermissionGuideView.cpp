/*
 * Builds a modal, fixed-width dialog that guides the user through granting the accessibility
 * permission. The constructor creates the widgets once without text, and redraw() then fills in
 * every text, colour and symbol from the permission controller, the language and the colour
 * scheme. Button clicks only call the controller; what changes there comes back through its
 * signals and ends in redraw(). The controller, language and scheme are held by reference, so they
 * must outlive the dialog.
 */
#include "Views/SettingsWindow/Pages/AccessibilityPermissionGuideView.h"

#include "Platform/Localizer.h"
#include "Services/Accessibility/AccessibilityPermissionController.h"
#include "Views/SettingsWindow/Controls/FocusRing.h"
#include "Views/SettingsWindow/Controls/PageStyle.h"
#include "Views/SettingsWindow/Controls/SymbolLabel.h"
#include "Views/Shell/NamedImages.h"
#include "Views/Shell/SceneColorScheme.h"
#include "Views/Shell/SceneLanguage.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumaro {

namespace {

constexpr int sheetWidth = 520;
constexpr int headerSymbolSize = 28;
constexpr int stepBadgeSize = 24;

// One step's texts as untranslated keys. QT_TRANSLATE_NOOP only marks them for extraction;
// redraw() looks them up each time, so a change of language reaches them.
struct StepTexts {
    const char* title;
    const char* detail;
};

// The three entries match the three-element label arrays of the class and the loops in the
// constructor and redraw(). Another step means changing all of these together.
constexpr StepTexts steps[3] = {
    {QT_TRANSLATE_NOOP("Lumaro", "Open Accessibility settings"),
        QT_TRANSLATE_NOOP("Lumaro", "Click Open Accessibility Settings below.")},
    {QT_TRANSLATE_NOOP("Lumaro", "Enable Lumaro"),
        QT_TRANSLATE_NOOP("Lumaro",
            "In Privacy & Security > Accessibility, turn on Lumaro. Unlock the settings if macOS asks for "
            "your "
            "password.")},
    {QT_TRANSLATE_NOOP("Lumaro", "Return and check again"),
        QT_TRANSLATE_NOOP("Lumaro", "Come back to Lumaro and click Check Again.")},
};

// The step's number in white on an accent-coloured dot.
QPixmap badge(const QString& number, const QColor& accent, qreal devicePixelRatio)
{
    // The pixmap is sized in device pixels but painted in logical ones: at a ratio of 2 it holds
    // 48 by 48 pixels, while the drawing below still works in a 24 by 24 square. The ratio has to
    // be set before the painter is opened on it.
    QPixmap picture(QSize(stepBadgeSize, stepBadgeSize) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's contents are undefined, so the corners around the dot must be cleared first.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(QRectF(0, 0, stepBadgeSize, stepBadgeSize));
    // The dot was filled without a pen; the number needs one, since text is drawn in the pen's
    // colour.
    painter.setPen(Qt::white);
    painter.setFont(PageStyle::headlineFont());
    painter.drawText(QRectF(0, 0, stepBadgeSize, stepBadgeSize), Qt::AlignCenter, number);
    return picture;
}

}  // namespace

// Every widget has to exist before the redraw() at the end, which writes to all of them. Widgets
// and layouts belong to the dialog through Qt's parent ownership and are deleted with it.
AccessibilityPermissionGuideView::AccessibilityPermissionGuideView(
    AccessibilityPermissionController& permissionController, const SceneLanguage& language,
    const SceneColorScheme& colorScheme, QWidget* parent)
    : QDialog(parent)
    , m_permissionController(permissionController)
    , m_language(language)
    , m_colorScheme(colorScheme)
    , m_symbol(new QLabel(this))
    , m_title(new QLabel(this))
    , m_subtitle(new QLabel(this))
    , m_status(new SymbolLabel(this))
    , m_couldNotOpenNotice(new SymbolLabel(this))
    , m_openSettings(new QPushButton(this))
    , m_checkAgain(new QPushButton(this))
    , m_close(new QPushButton(this))
{
    setObjectName(QStringLiteral("accessibilityGuide"));
    setModal(true);
    setFixedWidth(sheetWidth);
    m_status->setObjectName(QStringLiteral("accessibilityGuide.status"));
    m_couldNotOpenNotice->setObjectName(QStringLiteral("accessibilityGuide.couldNotOpenSettings"));
    m_openSettings->setObjectName(QStringLiteral("accessibilityGuide.openSettings"));
    m_checkAgain->setObjectName(QStringLiteral("accessibilityGuide.checkAgain"));
    m_close->setObjectName(QStringLiteral("accessibilityGuide.close"));
    // Push buttons in a dialog are auto-default unless told otherwise, and would take over the
    // Return key when focused. Turning that off for the other two leaves Return with Check Again.
    m_checkAgain->setDefault(true);
    m_openSettings->setAutoDefault(false);
    m_close->setAutoDefault(false);

    QFont titleFont = PageStyle::bodyFont(QFont::DemiBold);
    titleFont.setPixelSize(16);
    m_title->setFont(titleFont);
    m_subtitle->setFont(PageStyle::bodyFont());
    m_subtitle->setWordWrap(true);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(m_symbol, 0, Qt::AlignVCenter);
    header->addLayout(titles, 1);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    auto* actions = new QHBoxLayout;
    actions->addWidget(m_openSettings);
    actions->addStretch(1);
    actions->addWidget(m_checkAgain);
    auto* closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(18);
    layout->addLayout(header);
    layout->addWidget(divider);
    // makeStep() sets the label pointers passed to it by reference. Until this loop has run, the
    // three arrays hold no valid pointers, so redraw() must not be called earlier.
    for (int i = 0; i < 3; ++i)
        layout->addWidget(makeStep(i + 1, m_stepTitles[i], m_stepDetails[i]));
    layout->addWidget(m_status);
    layout->addWidget(m_couldNotOpenNotice);
    layout->addLayout(actions);
    layout->addLayout(closing);

    // Its buttons are marked as the settings window's are.
    new FocusRing(this);

    // Nothing is returned here: a failure to open the settings is reported by
    // couldNotOpenSystemSettingsChanged, which brings up the notice.
    connect(
        m_openSettings, &QPushButton::clicked, this, [this] { m_permissionController.openSystemSettings(); });
    connect(m_checkAgain, &QPushButton::clicked, this, &AccessibilityPermissionGuideView::checkAgain);
    // Closing this way gives the dialog the result Rejected, whatever the permission is; only
    // checkAgain() accepts.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // The user grants the permission in another program, so coming back to this one is the moment
    // to read it again. The visibility check keeps a closed guide from refreshing. With this as
    // the context object, the connection ends when the dialog is destroyed.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && isVisible())
            m_permissionController.refresh();
    });
    // Inside the lambda the plain name would mean the lambda itself, hence the explicit this for
    // the member function.
    const auto redraw = [this] { this->redraw(); };
    connect(&permissionController, &AccessibilityPermissionController::statusChanged, this, redraw);
    connect(&permissionController, &AccessibilityPermissionController::couldNotOpenSystemSettingsChanged,
        this, redraw);
    connect(&language, &SceneLanguage::changed, this, redraw);
    connect(&colorScheme, &SceneColorScheme::changed, this, redraw);
    redraw();
}

// Builds one step with its badge on the left and title above detail on the right. The number
// counts from 1 and must be 1 to 3, as the badge is stored at number - 1. The title and detail
// pointers are handed back through the reference parameters; their texts stay empty until
// redraw().
QWidget* AccessibilityPermissionGuideView::makeStep(int number, QLabel*& title, QLabel*& detail)
{
    auto* step = new QWidget(this);
    step->setObjectName(QStringLiteral("accessibilityGuide.step%1").arg(number));
    m_stepBadges[number - 1] = new QLabel(step);
    m_stepBadges[number - 1]->setFixedSize(stepBadgeSize, stepBadgeSize);
    title = new QLabel(step);
    title->setFont(PageStyle::bodyFont(QFont::Medium));
    detail = new QLabel(step);
    detail->setFont(PageStyle::captionFont());
    detail->setWordWrap(true);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(title);
    texts->addWidget(detail);
    auto* layout = new QHBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(m_stepBadges[number - 1], 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    return step;
}

// Reads the permission on each showing, since it may have changed while the guide was closed. A
// change arrives as statusChanged and redraws the dialog.
void AccessibilityPermissionGuideView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_permissionController.refresh();
}

// Closes the guide as accepted once the permission is there; otherwise the dialog stays open. The
// status is read straight after refresh(), so this relies on refresh() having updated it by the
// time it returns.
void AccessibilityPermissionGuideView::checkAgain()
{
    m_permissionController.refresh();
    if (m_permissionController.status() == AccessibilityPermissionStatus::authorized)
        accept();
}

// Sets everything visible from the current state, whichever signal called it, so it can run at any
// time and any number of times after construction.
void AccessibilityPermissionGuideView::redraw()
{
    const Localizer& localizer = m_language.localizer();
    const QPalette palette = SceneColorScheme::palette(m_colorScheme.colorScheme());
    const bool authorized = m_permissionController.status() == AccessibilityPermissionStatus::authorized;
    // One tone for both the header symbol and the status line, so the two always agree.
    const QColor tone = authorized ? PageStyle::success(palette) : PageStyle::warning(palette);

    // A sheet of its own window, so it takes the scheme's palette itself.
    setPalette(palette);
    setWindowTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Allow Accessibility")));
    // Symbols are rendered to pixmaps in a fixed colour and resolution, so they have to be made
    // again for a new scheme or status; a palette change alone would not recolour them.
    m_symbol->setPixmap(NamedImages::symbol(
        authorized ? QStringLiteral("checkmark.shield.fill") : QStringLiteral("hand.raised.fill"),
        headerSymbolSize, tone, devicePixelRatioF()));
    m_symbol->setAccessibleName(authorized ? localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Allowed"))
                                           : localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Not Allowed")));
    m_title->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Allow Accessibility")));
    m_subtitle->setText(localizer.text(
        QT_TRANSLATE_NOOP("Lumaro", "Required for Active Window Focus and Direct window control.")));
    PageStyle::setTextColor(m_subtitle, PageStyle::secondaryText(palette));
    for (int i = 0; i < 3; ++i) {
        const QString number = localizer.text(QT_TRANSLATE_NOOP("Lumaro", "%lld"), {qlonglong(i + 1)});
        m_stepBadges[i]->setPixmap(badge(number, PageStyle::accent(palette), devicePixelRatioF()));
        // The badge is only a picture, so its number is given as the accessible name as well.
        m_stepBadges[i]->setAccessibleName(number);
        m_stepTitles[i]->setText(localizer.text(steps[i].title));
        m_stepDetails[i]->setText(localizer.text(steps[i].detail));
        PageStyle::setTextColor(m_stepDetails[i], PageStyle::secondaryText(palette));
    }
    m_status->setContent(authorized ? QStringLiteral("checkmark.circle.fill")
                                    : QStringLiteral("exclamationmark.triangle.fill"),
        authorized ? localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "Accessibility is enabled. Direct window control is ready."))
                   : localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Lumaro is not enabled yet.")),
        tone, PageStyle::bodyFont());
    // The notice is filled in even while hidden, so its language and colour are already right when
    // it appears.
    m_couldNotOpenNotice->setVisible(m_permissionController.couldNotOpenSystemSettings());
    m_couldNotOpenNotice->setContent(QStringLiteral("exclamationmark.triangle.fill"),
        localizer.text(QT_TRANSLATE_NOOP("Lumaro",
            "System Settings could not be opened. Open it manually: Privacy & Security > Accessibility.")),
        PageStyle::warning(palette), PageStyle::captionFont());
    m_openSettings->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Open Accessibility Settings")));
    m_openSettings->setIcon(NamedImages::symbolIcon(QStringLiteral("arrow.up.right.square"), palette));
    m_checkAgain->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Check Again")));
    m_checkAgain->setIcon(NamedImages::symbolIcon(QStringLiteral("arrow.clockwise"), palette));
    m_close->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Close")));
    // The width is fixed; the height follows the notices that come and go.
    adjustSize();
}

}  // namespace lumaro
