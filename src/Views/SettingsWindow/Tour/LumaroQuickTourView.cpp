#include "Views/SettingsWindow/Tour/LumaroQuickTourView.h"

#include "Models/OverlayMotion.h"
#include "Services/Timing/AnimationClock.h"
#include "Settings/SettingsStore.h"
#include "Views/SettingsWindow/Controls/FocusRing.h"
#include "Views/SettingsWindow/Controls/PageStyle.h"
#include "Views/SettingsWindow/Tour/LumaroQuickTourScene.h"
#include "Views/Shell/NamedImages.h"
#include "Views/Shell/SceneLanguage.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace lumaro {

namespace {

constexpr int controlSize = 40;
constexpr int controlSymbolSize = 12;
constexpr int dotSize = 7;
constexpr int dotSpacing = 7;

}  // namespace

// A round playback button: a symbol on a faint disc, named for assistive technologies by its help text.
class TourControlButton final : public QAbstractButton {
public:
    explicit TourControlButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setFixedSize(controlSize, controlSize);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        FocusRing::drawnByControl(this);
    }

    void setSymbol(const QString& symbol)
    {
        m_symbol = symbol;
        update();
    }

    void setHelp(const QString& help)
    {
        setToolTip(help);
        setAccessibleName(help);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = QRectF(rect()).adjusted(1, 1, -1, -1);
        QColor fill = PageStyle::quaternaryFill(palette());
        if (isDown())
            fill = PageStyle::primary(palette(), 0.2);
        else if (underMouse())
            fill = PageStyle::primary(palette(), 0.14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(disc);
        if (hasFocus()) {
            painter.setPen(QPen(PageStyle::accent(palette()), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(disc.adjusted(1, 1, -1, -1));
        }
        const QPixmap symbol = NamedImages::symbol(m_symbol, controlSymbolSize,
            palette().color(QPalette::Active, QPalette::WindowText), devicePixelRatioF());
        painter.drawPixmap(
            QPointF((width() - controlSymbolSize) / 2.0, (height() - controlSymbolSize) / 2.0), symbol);
    }

    void enterEvent(QEnterEvent* event) override
    {
        update();
        QAbstractButton::enterEvent(event);
    }

    void leaveEvent(QEvent* event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    QString m_symbol;
};

namespace {

// The example shortcut on a faint rounded plate.
class TourShortcutChip final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(PageStyle::quaternaryFill(palette()));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
        painter.end();
        QLabel::paintEvent(event);
    }
};

}  // namespace

// One dot per step, the current one in the accent colour. Only decoration: the counter says the same.
class StepDots final : public QWidget {
public:
    explicit StepDots(QWidget* parent)
        : QWidget(parent)
    {
        const int count = int(allQuickTourSteps.size());
        setFixedSize(count * dotSize + (count - 1) * dotSpacing, dotSize);
    }

    void setCurrent(int index)
    {
        m_current = index;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < int(allQuickTourSteps.size()); ++i) {
            painter.setBrush(
                i == m_current ? PageStyle::accent(palette()) : PageStyle::primary(palette(), 0.6 * 0.28));
            painter.drawEllipse(QRectF(i * (dotSize + dotSpacing), 0, dotSize, dotSize));
        }
    }

private:
    int m_current = 0;
};

LumaroQuickTourView::LumaroQuickTourView(Dependencies dependencies, QWidget* parent)
    : QWidget(parent)
    , m_settingsStore(dependencies.settingsStore)
    , m_language(dependencies.language)
    , m_clock(std::move(dependencies.clock))
    , m_reducesMotion(std::move(dependencies.reducesMotion))
    , m_playback(
          dependencies.scheduler, dependencies.launchArguments.contains(pauseArgument), m_reducesMotion())
    , m_scene(new LumaroQuickTourScene(dependencies.language, this))
    , m_title(new QLabel(this))
    , m_detail(new QLabel(this))
    , m_shortcut(new TourShortcutChip(this))
    , m_previousButton(new TourControlButton(this))
    , m_playButton(new TourControlButton(this))
    , m_nextButton(new TourControlButton(this))
    , m_dots(new StepDots(this))
    , m_counter(new QLabel(this))
{
    setObjectName(QStringLiteral("quickTour"));
    m_scene->setObjectName(QStringLiteral("quickTourScene"));
    QWidget* caption = makeCaptionRow();
    QHBoxLayout* controls = makeControlsRow();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(10);
    layout->addWidget(m_scene);
    layout->addWidget(caption);
    layout->addLayout(controls);

    followPlayback();
    m_clock->start();
    m_clock->setTicking(false);
    showTexts();
    showSymbols();
    m_scene->setPose(m_playback.step(), 0);
}

QWidget* LumaroQuickTourView::makeCaptionRow()
{
    m_title->setObjectName(QStringLiteral("quickTourTitle"));
    m_detail->setObjectName(QStringLiteral("quickTourDetail"));
    m_shortcut->setObjectName(QStringLiteral("quickTourShortcut"));
    for (QLabel* label : {m_title, m_detail, m_shortcut})
        label->setTextFormat(Qt::PlainText);
    m_title->setFont(PageStyle::headlineFont());
    m_detail->setFont(PageStyle::captionFont());
    m_detail->setForegroundRole(QPalette::PlaceholderText);
    m_detail->setWordWrap(true);
    m_detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two lines of the caption at most; the layout keeps room for both so the row never jumps.
    m_detail->setFixedHeight(2 * QFontMetrics(m_detail->font()).lineSpacing());
    m_shortcut->setFont(PageStyle::monospacedFont(13, QFont::DemiBold));
    m_shortcut->setContentsMargins(9, 5, 9, 5);
    m_shortcut->setAlignment(Qt::AlignCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_detail);
    auto* caption = new QHBoxLayout;
    caption->setSpacing(12);
    caption->addLayout(texts, 1);
    caption->addSpacing(8);
    caption->addWidget(m_shortcut, 0, Qt::AlignTop);
    auto* captionRow = new QWidget(this);
    captionRow->setLayout(caption);
    caption->setContentsMargins(2, 0, 2, 0);
    captionRow->setMinimumHeight(42);
    return captionRow;
}

QHBoxLayout* LumaroQuickTourView::makeControlsRow()
{
    m_previousButton->setObjectName(QStringLiteral("quickTourPrevious"));
    m_playButton->setObjectName(QStringLiteral("quickTourPlayPause"));
    m_nextButton->setObjectName(QStringLiteral("quickTourNext"));
    m_counter->setObjectName(QStringLiteral("quickTourCounter"));
    m_counter->setTextFormat(Qt::PlainText);
    m_counter->setFont(PageStyle::monospacedFont(11, QFont::Normal));
    m_counter->setForegroundRole(QPalette::PlaceholderText);
    m_counter->setFixedWidth(42);
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(6);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->addWidget(m_previousButton);
    controls->addWidget(m_playButton);
    controls->addWidget(m_nextButton);
    controls->addStretch(1);
    controls->addWidget(m_dots);
    controls->addSpacing(6);
    controls->addWidget(m_counter);
    setTabOrder(m_previousButton, m_playButton);
    setTabOrder(m_playButton, m_nextButton);
    return controls;
}

void LumaroQuickTourView::followPlayback()
{
    connect(m_previousButton, &QAbstractButton::clicked, &m_playback, &QuickTourPlayback::showPreviousStep);
    connect(m_nextButton, &QAbstractButton::clicked, &m_playback, &QuickTourPlayback::showNextStep);
    connect(m_playButton, &QAbstractButton::clicked, &m_playback, &QuickTourPlayback::togglePlaying);
    connect(&m_playback, &QuickTourPlayback::stepChanged, this, &LumaroQuickTourView::stepChanged);
    connect(&m_playback, &QuickTourPlayback::animationPhaseChanged, this,
        &LumaroQuickTourView::animationPhaseChanged);
    connect(&m_playback, &QuickTourPlayback::playingChanged, this, &LumaroQuickTourView::showTexts);
    connect(&m_playback, &QuickTourPlayback::playingChanged, this, &LumaroQuickTourView::showSymbols);
    connect(&m_language, &SceneLanguage::changed, this, &LumaroQuickTourView::showTexts);
    connect(&m_settingsStore, &SettingsStore::hotkeySettingsChanged, this, &LumaroQuickTourView::showTexts);
    connect(
        &m_settingsStore, &SettingsStore::appFinderSettingsChanged, this, &LumaroQuickTourView::showTexts);
    connect(&m_settingsStore, &SettingsStore::windowControlSettingsChanged, this,
        &LumaroQuickTourView::showTexts);
    connect(m_clock.get(), &AnimationClock::ticked, this, &LumaroQuickTourView::frame);
}

LumaroQuickTourView::~LumaroQuickTourView() = default;

void LumaroQuickTourView::reduceMotionSettingChanged()
{
    m_playback.setReducesMotion(m_reducesMotion());
}

void LumaroQuickTourView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_playback.setReducesMotion(m_reducesMotion());
    m_playback.appear();
}

void LumaroQuickTourView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_playback.disappear();
}

void LumaroQuickTourView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showSymbols();
}

void LumaroQuickTourView::showTexts()
{
    const Localizer& localizer = m_language.localizer();
    const LumaroQuickTourStep step = m_playback.step();
    const QString title = localizer.text(titleKey(step));
    const QString detail = localizer.text(detailKey(step));
    const QString keys = shortcut(step, m_settingsStore);
    m_title->setText(title);
    m_detail->setText(detail);
    m_shortcut->setText(keys);
    m_shortcut->setAccessibleName(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Shortcut %@"), {keys}));
    m_scene->setAccessibleName(title + QStringLiteral(". ") + detail);
    m_previousButton->setHelp(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Previous Step")));
    m_playButton->setHelp(m_playback.isPlaying() ? localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Pause Tour"))
                                                 : localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Play Tour")));
    m_nextButton->setHelp(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Next Step")));
    m_counter->setText(localizer.text(
        QT_TRANSLATE_NOOP("Lumaro", "%lld of %lld"), {rawValue(step) + 1, int(allQuickTourSteps.size())}));
    m_dots->setCurrent(rawValue(step));
}

void LumaroQuickTourView::showSymbols()
{
    m_previousButton->setSymbol(QStringLiteral("chevron.left"));
    m_playButton->setSymbol(
        m_playback.isPlaying() ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"));
    m_nextButton->setSymbol(QStringLiteral("chevron.right"));
}

void LumaroQuickTourView::stepChanged(bool fromAutoplay)
{
    if (fromAutoplay && !m_playback.reducesMotion()) {
        // The step that was shown fades out in the pose it had reached.
        m_fadingStep = m_shownStep;
        m_fadingProgress = currentProgress();
        m_scene->setPreviousPose(m_fadingStep, m_fadingProgress, 0);
        m_fadeStart = m_clock->elapsed();
        m_fading = true;
        m_clock->setTicking(true);
    }
    m_shownStep = m_playback.step();
    showTexts();
}

void LumaroQuickTourView::animationPhaseChanged(bool animated)
{
    const double target = m_playback.animationPhase() ? 1 : 0;
    m_phaseFrom = animated ? currentProgress() : target;
    m_phaseTo = target;
    m_phaseStart = m_clock->elapsed();
    m_phaseDuration = animated ? poseDuration : std::chrono::milliseconds {0};
    if (animated)
        m_clock->setTicking(true);
    frame();
}

double LumaroQuickTourView::currentProgress() const
{
    const double share = overlay_motion::progress(m_clock->elapsed() - m_phaseStart, m_phaseDuration);
    return m_phaseFrom + (m_phaseTo - m_phaseFrom) * overlay_motion::easeInOut(share);
}

void LumaroQuickTourView::frame()
{
    const std::chrono::milliseconds now = m_clock->elapsed();
    m_scene->setPose(m_playback.step(), currentProgress());
    bool running = now - m_phaseStart < m_phaseDuration;
    if (m_fading) {
        const double share = overlay_motion::progress(now - m_fadeStart, stepFadeDuration);
        m_scene->setPreviousPose(m_fadingStep, m_fadingProgress, overlay_motion::easeInOut(share));
        m_fading = share < 1;
        running = running || m_fading;
    }
    m_clock->setTicking(running);
}

}  // namespace lumaro
