/*
 * Presents an update's course in a single window whose widgets are all built once and then shown
 * or hidden by mode. Each show method fills in the texts and calls setMode(), but opening the
 * window itself is left to the caller. showOffer() stores the callbacks that the buttons use, and
 * the progress methods keep them, so they belong after an offer; showNotice() replaces them with
 * one callback for the end of the notice. Closing by the user reports through closeEvent(), while
 * dismiss() closes in silence.
 */
#include "Views/Updates/UpdateWindow.h"

#include "Platform/Localizer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumaro {

namespace {

// The parent owns the button. The name must be plain Latin-1; it identifies the button to
// findChild() and style sheets, and the visible text comes later from setButtonTexts().
QPushButton* makeButton(const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(objectName));
    return button;
}

}  // namespace

// Qt::Window makes this a window of its own even when it has a parent. The texts that depend on
// the language stay empty until one of the show methods supplies a localizer.
UpdateWindow::UpdateWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_heading(new QLabel(this))
    , m_message(new QLabel(this))
    , m_notesTitle(new QLabel(this))
    , m_releaseNotes(new QPlainTextEdit(this))
    , m_progress(new QProgressBar(this))
    , m_progressText(new QLabel(this))
    , m_skipButton(makeButton("updateSkipButton", this))
    , m_remindButton(makeButton("updateRemindLaterButton", this))
    , m_installButton(makeButton("updateInstallButton", this))
    , m_cancelButton(makeButton("updateCancelButton", this))
    , m_okButton(makeButton("updateOkButton", this))
{
    setObjectName(QStringLiteral("updateWindow"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/lumaro.svg")));
    setMinimumWidth(520);

    // Everything shown here is plain text, the release notes included.
    for (QLabel* label : {m_heading, m_message, m_notesTitle, m_progressText}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    // A heading in a 10 point font becomes 11.5 points, so it grows with the user's font size.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.15);
    m_heading->setFont(headingFont);
    m_heading->setObjectName(QStringLiteral("updateHeading"));
    m_message->setObjectName(QStringLiteral("updateMessage"));
    QFont notesTitleFont = m_notesTitle->font();
    notesTitleFont.setBold(true);
    m_notesTitle->setFont(notesTitleFont);
    m_releaseNotes->setObjectName(QStringLiteral("updateReleaseNotes"));
    m_releaseNotes->setReadOnly(true);
    m_releaseNotes->setMinimumHeight(160);
    m_progress->setObjectName(QStringLiteral("updateProgress"));
    m_progress->setTextVisible(false);

    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/lumaro.svg")).pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);

    // All five buttons share this row. Hidden widgets take no room in a layout, so each mode sees
    // only its own, with Skip at the left and the rest pushed right by the stretch.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_skipButton);
    buttons->addStretch();
    buttons->addWidget(m_remindButton);
    buttons->addWidget(m_installButton);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);

    auto* column = new QVBoxLayout;
    column->addWidget(m_heading);
    column->addWidget(m_message);
    column->addSpacing(6);
    column->addWidget(m_notesTitle);
    // The only row of the column with a stretch factor, so extra height goes to the notes.
    column->addWidget(m_releaseNotes, 1);
    column->addWidget(m_progressText);
    column->addWidget(m_progress);
    column->addSpacing(6);
    column->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(16);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addLayout(column, 1);

    // The lambdas read m_actions at the time of the click, so one connection serves every later
    // offer. An action left empty makes its button do nothing. None of these four buttons closes
    // the window; that is up to the callback's owner, who can use dismiss() to avoid a further
    // report from closeEvent().
    connect(m_installButton, &QPushButton::clicked, this, [this] {
        if (m_actions.install)
            m_actions.install();
    });
    connect(m_skipButton, &QPushButton::clicked, this, [this] {
        if (m_actions.skipVersion)
            m_actions.skipVersion();
    });
    connect(m_remindButton, &QPushButton::clicked, this, [this] {
        if (m_actions.remindLater)
            m_actions.remindLater();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        if (m_actions.cancelDownload)
            m_actions.cancelDownload();
    });
    // OK takes the same path as the window's close button, so closeEvent() reports the end of the
    // notice in both cases.
    connect(m_okButton, &QPushButton::clicked, this, &QWidget::close);
}

void UpdateWindow::showOffer(
    const Localizer& localizer, const UpdateOffer& offer, UpdateWindowPresenting::Actions actions)
{
    // Both sets of callbacks are renewed together: a notice shown earlier must not have its
    // callback run when this offer is closed.
    m_actions = std::move(actions);
    m_dismissed = {};
    setButtonTexts(localizer);
    // QT_TRANSLATE_NOOP yields just its second argument and marks it for the translation tools, so
    // the texts have to remain literals inside the macro.
    setWindowTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Software Update")));
    m_heading->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "A new version of Lumaro is available!")));
    m_message->setText(
        localizer.text(QT_TRANSLATE_NOOP("Lumaro",
                           "Lumaro %@ is now available—you have %@. Would you like to install it now?"),
            {offer.version, offer.currentVersion}));
    m_notesTitle->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Release Notes:")));
    m_releaseNotes->setPlainText(offer.releaseNotes);
    setMode(Mode::offer);
    // Comes after setMode(), which is what unhides the button when the window last showed a notice
    // or a download.
    m_installButton->setDefault(true);
    m_installButton->setFocus();
}

void UpdateWindow::showProgress(const Localizer& localizer, qint64 received, qint64 total)
{
    // The title, heading, notes and callbacks of the offer stay as they are, so Cancel and closing
    // the window still reach the actions given to showOffer().
    setMode(Mode::downloading);
    if (total > 0) {
        // Kilobytes keep the range within an int for every archive the feed allows.
        m_progress->setRange(0, static_cast<int>(total / 1024) + 1);
        // For a total of 1048576 bytes the range is 0 to 1025 and the finished download stands at
        // 1024. The extra step matters for totals below 1024 bytes: without it the range would be
        // 0 to 0, which Qt draws as a busy bar.
        m_progress->setValue(static_cast<int>(received / 1024));
    } else {
        // A total of zero or less means the size is not known. The bar then shows activity without
        // a position, and the text below leaves out the amounts.
        m_progress->setRange(0, 0);
    }
    const QLocale& locale = localizer.locale();
    m_progressText->setText(total > 0
            ? localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Downloading update… %@ of %@"),
                {locale.formattedDataSize(received), locale.formattedDataSize(total)})
            : localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Downloading update…")));
}

void UpdateWindow::showInstalling(const Localizer& localizer)
{
    // Shares the download's mode, so the notes and the bar stay in place and only the bar's range
    // and text change.
    setMode(Mode::downloading);
    m_progress->setRange(0, 0);
    m_progressText->setText(
        localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Verifying and installing the update…")));
}

void UpdateWindow::showNotice(
    const Localizer& localizer, const UpdateNotice& notice, std::function<void()> dismissed)
{
    // The offer's actions must go, because closeEvent() prefers remindLater and would otherwise
    // never reach the notice's callback. A callback from an earlier notice is replaced without
    // being run.
    m_actions = {};
    m_dismissed = std::move(dismissed);
    setButtonTexts(localizer);
    setWindowTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Software Update")));
    // The meaning of notice.text depends on the kind: a version for upToDate, a location for
    // archiveKept. The failed kind takes its words from notice.failure instead.
    switch (notice.kind) {
    case UpdateNotice::Kind::upToDate:
        m_heading->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "You’re up to date!")));
        m_message->setText(localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "Lumaro %@ is currently the newest version available."),
            {notice.text}));
        break;
    case UpdateNotice::Kind::failed:
        m_heading->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Update Error!")));
        m_message->setText(describe(localizer, notice.failure));
        break;
    case UpdateNotice::Kind::archiveKept:
        m_heading->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Update Downloaded")));
        m_message->setText(localizer.text(
            QT_TRANSLATE_NOOP("Lumaro",
                "Lumaro cannot replace its own files in this installation. The verified update is here: %@"),
            {notice.text}));
        break;
    case UpdateNotice::Kind::installed:
        m_heading->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Update Installed")));
        m_message->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Lumaro is restarting…")));
        break;
    }
    setMode(Mode::notice);
    m_okButton->setDefault(true);
    m_okButton->setFocus();
}

QString UpdateWindow::describe(const Localizer& localizer, const UpdateFailure& failure)
{
    // There is no default case: a kind added to UpdateFailure needs its own sentence here, or the
    // reason stays empty.
    QString reason;
    switch (failure.kind) {
    case UpdateFailure::Kind::notConfigured:
        reason
            = localizer.text(QT_TRANSLATE_NOOP("Lumaro", "This copy of Lumaro was built without updates."));
        break;
    case UpdateFailure::Kind::downloadFailed:
        reason = localizer.text(QT_TRANSLATE_NOOP("Lumaro", "The update could not be downloaded."));
        break;
    case UpdateFailure::Kind::timedOut:
        reason = localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "The update server did not answer in time. Try again later."));
        break;
    case UpdateFailure::Kind::tooLarge:
        reason = localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "The update is larger than expected and was refused."));
        break;
    case UpdateFailure::Kind::badSignature:
        reason = localizer.text(QT_TRANSLATE_NOOP(
            "Lumaro", "The update information is not signed with Lumaro’s key and was refused."));
        break;
    case UpdateFailure::Kind::malformedFeed:
        reason = localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "The update information is damaged and was refused."));
        break;
    case UpdateFailure::Kind::incompatible:
        reason = localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "This update cannot be installed over this version of Lumaro."));
        break;
    case UpdateFailure::Kind::damagedArchive:
        reason = localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "The downloaded update is damaged or was altered and was refused."));
        break;
    case UpdateFailure::Kind::unsafeArchive:
        reason = localizer.text(QT_TRANSLATE_NOOP(
            "Lumaro", "The downloaded update holds files outside its own folder and was refused."));
        break;
    case UpdateFailure::Kind::tooManyEntries:
        reason = localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "The downloaded update holds too many entries and was refused."));
        break;
    case UpdateFailure::Kind::tooLargeUnpacked:
        reason = localizer.text(QT_TRANSLATE_NOOP(
            "Lumaro", "The downloaded update would be too large unpacked and was refused."));
        break;
    case UpdateFailure::Kind::hardLink:
        reason = localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "The downloaded update holds a hard link and was refused."));
        break;
    case UpdateFailure::Kind::deviceFile:
        reason = localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "The downloaded update holds a device file and was refused."));
        break;
    case UpdateFailure::Kind::unsupportedEntry:
        reason = localizer.text(QT_TRANSLATE_NOOP(
            "Lumaro", "The downloaded update holds an entry of a kind Lumaro never ships and was refused."));
        break;
    case UpdateFailure::Kind::duplicateEntry:
        reason = localizer.text(
            QT_TRANSLATE_NOOP("Lumaro", "The downloaded update holds the same path twice and was refused."));
        break;
    case UpdateFailure::Kind::notAnInstallation:
        reason = localizer.text(QT_TRANSLATE_NOOP(
            "Lumaro", "The downloaded update is not a Lumaro installation and was refused."));
        break;
    case UpdateFailure::Kind::programCheckFailed:
        reason = localizer.text(QT_TRANSLATE_NOOP(
            "Lumaro", "The downloaded program did not start correctly and was not installed."));
        break;
    case UpdateFailure::Kind::installFailed:
        reason = localizer.text(QT_TRANSLATE_NOOP("Lumaro", "The update could not be installed."));
        break;
    }
    // Only these two kinds add the detail; for the others it is ignored even when set. A failed
    // download with the detail "no route" reads in English: "The update could not be downloaded.
    // (no route) Lumaro was not changed."
    const bool showsDetail = failure.kind == UpdateFailure::Kind::downloadFailed
        || failure.kind == UpdateFailure::Kind::installFailed;
    if (showsDetail && !failure.detail.isEmpty())
        reason += u' ' + localizer.text(QT_TRANSLATE_NOOP("Lumaro", "(%@)"), {failure.detail});
    return reason + u' ' + localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Lumaro was not changed."));
}

void UpdateWindow::dismiss()
{
    // close() delivers its event before it returns, so the flag covers exactly this one closing.
    // It is reset afterwards so that a later closing by the user is reported again.
    m_closingQuietly = true;
    close();
    m_closingQuietly = false;
}

void UpdateWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (m_closingQuietly)
        return;
    // Closing the window is "Remind Me Later" for an offer or a download, and the end of a notice.
    auto actions = std::exchange(m_actions, {});
    // Both callbacks are taken out of the members before either runs. A second close then finds
    // nothing to report, and a callback that shows new content here can store its own callbacks
    // without having them wiped.
    auto dismissed = std::exchange(m_dismissed, {});
    // At most one of the two runs. During a download this is still the remindLater given with the
    // offer, not cancelDownload.
    if (actions.remindLater)
        actions.remindLater();
    else if (dismissed)
        dismissed();
}

// The one place that decides which rows and buttons are visible, so a new widget that depends on
// the mode needs a line here. The heading and message are left out because they appear in every
// mode.
void UpdateWindow::setMode(Mode mode)
{
    m_mode = mode;
    const bool offer = mode == Mode::offer;
    const bool downloading = mode == Mode::downloading;
    m_notesTitle->setVisible(offer || downloading);
    m_releaseNotes->setVisible(offer || downloading);
    m_progress->setVisible(downloading);
    m_progressText->setVisible(downloading);
    m_skipButton->setVisible(offer);
    m_remindButton->setVisible(offer);
    m_installButton->setVisible(offer);
    m_cancelButton->setVisible(downloading);
    m_okButton->setVisible(mode == Mode::notice);
    // Rows that were just hidden or shown change the space needed, so the window is fitted to its
    // contents again.
    adjustSize();
}

// Sets the hidden buttons as well: showProgress() does not call this, and its Cancel button keeps
// the text it got with the offer.
void UpdateWindow::setButtonTexts(const Localizer& localizer)
{
    m_skipButton->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Skip This Version")));
    m_remindButton->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Remind Me Later")));
    m_installButton->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Install Update")));
    m_cancelButton->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Cancel")));
    m_okButton->setText(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "OK")));
}

}  // namespace lumaro
