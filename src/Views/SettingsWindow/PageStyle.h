#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace lumaro {

// The text styles and colours the settings pages share, derived from the window's palette and font so
// they follow the colour scheme.
namespace PageStyle {

// Secondary and tertiary text: captions, counts, placeholders.
QColor secondaryText(const QPalette& palette);
QColor tertiaryText(const QPalette& palette);
// Warnings, such as a jump that failed.
QColor warning(const QPalette& palette);

// The caption and the smaller caption-2 text styles.
QFont caption(const QFont& base);
QFont caption2(const QFont& base);

// Sets the widget's text colour (its WindowText and Text roles).
void setTextColor(QWidget* widget, const QColor& color);

}  // namespace PageStyle

}  // namespace lumaro
