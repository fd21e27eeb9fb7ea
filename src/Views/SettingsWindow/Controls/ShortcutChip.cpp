/*
 * Shows a shortcut as a row of three labels: warning symbol, keys and caption. Each setContent
 * call replaces the whole state, and the failed flag it stores also decides whether paintEvent
 * draws the plate. The colour is fixed in the labels and the symbol's pixmap, so a new colour
 * needs another call.
 */
#include "Views/SettingsWindow/Controls/ShortcutChip.h"

#include "Views/SettingsWindow/Controls/PageStyle.h"
#include "Views/Shell/NamedImages.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace lumaro {

namespace {

constexpr double chipCornerRadius = 5;

}  // namespace

ShortcutChip::ShortcutChip(Style style, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_warning(new QLabel(this))
    , m_keys(new QLabel(this))
    , m_caption(new QLabel(this))
{
    m_keys->setTextFormat(Qt::PlainText);
    m_keys->setFont(PageStyle::monospacedFont(13, QFont::Medium));
    m_keys->setMinimumWidth(12);
    m_keys->setAlignment(Qt::AlignCenter);
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setFont(PageStyle::captionFont());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style == Style::plain ? 3 : 4);
    layout->addWidget(m_warning);
    layout->addWidget(m_keys);
    layout->addWidget(m_caption);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ShortcutChip::setContent(const QString& keys, const QString& caption, bool failed, const QColor& color)
{
    m_failed = failed;
    m_keys->setText(keys);
    PageStyle::setTextColor(m_keys, color);
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
    PageStyle::setTextColor(m_caption, color);
    m_warning->setVisible(failed);
    if (failed) {
        // The ascent is the font's height above the baseline, so the symbol is about as tall as
        // the keys beside it.
        const int size = QFontMetrics(m_keys->font()).ascent();
        m_warning->setPixmap(NamedImages::symbol(
            QStringLiteral("exclamationmark.triangle.fill"), size, color, devicePixelRatioF()));
    }
    // The padding makes room for the plate and goes back to zero once the shortcut no longer
    // fails, so the chip shrinks to its labels.
    if (m_style == Style::platedWhenFailed)
        layout()->setContentsMargins(failed ? QMargins(6, 3, 6, 3) : QMargins());
    // The plate depends on the failed flag, which the labels' own repaints do not cover.
    update();
}

QString ShortcutChip::keys() const
{
    return m_keys->text();
}

void ShortcutChip::paintEvent(QPaintEvent*)
{
    if (m_style != Style::platedWhenFailed || !m_failed)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), chipCornerRadius, chipCornerRadius);
    QColor yellow(255, 204, 0);
    // At this low opacity the background shows through, which keeps the plate pale on light and
    // dark pages.
    yellow.setAlphaF(0.18f);
    painter.fillPath(plate, yellow);
}

}  // namespace lumaro
