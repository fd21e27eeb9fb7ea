/*
 * Shows a symbol and a text in one colour. The symbol is rendered to a pixmap for the colour, font
 * and pixel ratio at the time of setContent, so a change in one of them needs another call.
 */
#include "Views/SettingsWindow/Controls/SymbolLabel.h"

#include "Views/SettingsWindow/Controls/PageStyle.h"
#include "Views/Shell/NamedImages.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

namespace lumaro {

SymbolLabel::SymbolLabel(QWidget* parent)
    : QWidget(parent)
    , m_symbol(new QLabel(this))
    , m_text(new QLabel(this))
{
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    // The symbol is centred against the whole text, also when that wraps; the text takes the
    // remaining width.
    layout->addWidget(m_symbol, 0, Qt::AlignVCenter);
    layout->addWidget(m_text, 1);
}

void SymbolLabel::setContent(
    const QString& symbol, const QString& text, const QColor& color, const QFont& font)
{
    // Measured from the font passed in, so the symbol is as tall as one line of the text.
    const int size = QFontMetrics(font).height();
    m_symbol->setPixmap(NamedImages::symbol(symbol, size, color, devicePixelRatioF()));
    m_text->setText(text);
    m_text->setFont(font);
    PageStyle::setTextColor(m_text, color);
    setAccessibleName(text);
}

void SymbolLabel::setWordWrap(bool wrap)
{
    m_text->setWordWrap(wrap);
}

QString SymbolLabel::text() const
{
    return m_text->text();
}

}  // namespace lumaro
