#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

namespace lumaro {

// The type sizes and derived colours every settings page uses, so the pages read as one window.
// Colours derive from the window's palette, so they follow the light and dark schemes.
namespace SettingsPageStyle {

QFont bodyFont(QFont::Weight weight = QFont::Normal);
QFont headlineFont();
QFont captionFont(QFont::Weight weight = QFont::Normal);
QFont caption2Font(QFont::Weight weight = QFont::Normal);
// The fixed-width face at a pixel size, for shortcut texts.
QFont monospacedFont(int pixelSize, QFont::Weight weight);

QColor accent(const QPalette& palette);
// Text of lesser importance (details, captions): the palette's placeholder colour, so a label shows it
// with setForegroundRole(QPalette::PlaceholderText) and keeps following the scheme.
QColor secondaryText(const QPalette& palette);
// The palette's text colour at an opacity, for fills and hairlines drawn over the window.
QColor primary(const QPalette& palette, double opacity);
// Faint fills behind chips and round buttons.
QColor quaternaryFill(const QPalette& palette);

}  // namespace SettingsPageStyle

}  // namespace lumaro
