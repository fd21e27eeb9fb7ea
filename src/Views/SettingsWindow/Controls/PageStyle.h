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
// Success, such as a permission that is granted.
QColor success(const QPalette& palette);

// Sets the widget's text colour (its WindowText and Text roles).
void setTextColor(QWidget* widget, const QColor& color);

// Text styles at fixed pixel sizes, for text drawn into pictures and fixed-height rows.
QFont bodyFont(QFont::Weight weight = QFont::Normal);
QFont headlineFont();
QFont captionFont(QFont::Weight weight = QFont::Normal);
QFont caption2Font(QFont::Weight weight = QFont::Normal);
// The fixed-width face at a pixel size, for shortcut texts.
QFont monospacedFont(int pixelSize, QFont::Weight weight);

// The accent colour (selected rows, active screens, pointer rings).
QColor accent(const QPalette& palette);
// The palette's text colour at an opacity, for fills and hairlines drawn over the window.
QColor primary(const QPalette& palette, double opacity);
// Faint fills behind chips and round buttons.
QColor quaternaryFill(const QPalette& palette);

}  // namespace PageStyle

}  // namespace lumaro
