/*
 * Shows a warning on a pale rounded plate: setContent() hands the text to a child symbol label,
 * and paintEvent() fills the plate that the label is drawn over.
 */
#include "Views/SettingsWindow/Controls/WarningLabel.h"

#include "Views/SettingsWindow/Controls/PageStyle.h"
#include "Views/SettingsWindow/Controls/SymbolLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lumaro {

namespace {

constexpr double warningCornerRadius = 6;

}  // namespace

WarningLabel::WarningLabel(QWidget* parent)
    : QWidget(parent)
    , m_label(new SymbolLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_label);
}

void WarningLabel::setContent(const QString& text, const QColor& color)
{
    m_label->setContent(
        QStringLiteral("exclamationmark.triangle.fill"), text, color, PageStyle::captionFont());
    // The plate carries the text as its own accessible name, so assistive technology can read the
    // warning from this widget too.
    setAccessibleName(text);
}

QString WarningLabel::text() const
{
    return m_label->text();
}

void WarningLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), warningCornerRadius, warningCornerRadius);
    QColor yellow(255, 204, 0);
    // Mostly transparent, so the background shows through and tints the plate.
    yellow.setAlphaF(0.14f);
    painter.fillPath(plate, yellow);
}

}  // namespace lumaro
