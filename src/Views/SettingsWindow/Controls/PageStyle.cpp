/*
 * Derives the pages' fonts and colours from the application font, the system's fixed-width font
 * and the palette passed in. Nothing is cached, so each call reflects the palette it is given. A
 * caller that stores a result in a widget has to ask again when the palette changes.
 */
#include "Views/SettingsWindow/Controls/PageStyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>

namespace lumaro::PageStyle {

namespace {

QFont sized(int pixelSize, QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

bool isDark(const QPalette& palette)
{
    // Lightness runs from 0 to 255, so 128 is the middle: a window colour of RGB 32, 32, 32 has
    // lightness 32 and counts as dark.
    return palette.color(QPalette::Window).lightness() < 128;
}

}  // namespace

QColor secondaryText(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::PlaceholderText);
}

QColor tertiaryText(const QPalette& palette)
{
    QColor color = palette.color(QPalette::Active, QPalette::WindowText);
    color.setAlphaF(isDark(palette) ? 0.45 : 0.38);
    return color;
}

QColor warning(const QPalette& palette)
{
    return isDark(palette) ? QColor(255, 159, 10) : QColor(201, 103, 0);
}

QColor success(const QPalette& palette)
{
    return isDark(palette) ? QColor(48, 209, 88) : QColor(36, 138, 61);
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    // The Disabled group is left out, so a disabled widget keeps its own dimmed text colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
    }
    widget->setPalette(palette);
}

QFont bodyFont(QFont::Weight weight)
{
    return sized(13, weight);
}

QFont headlineFont()
{
    return sized(13, QFont::DemiBold);
}

QFont captionFont(QFont::Weight weight)
{
    return sized(11, weight);
}

QFont caption2Font(QFont::Weight weight)
{
    return sized(10, weight);
}

QFont monospacedFont(int pixelSize, QFont::Weight weight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QColor accent(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::Highlight);
}

QColor primary(const QPalette& palette, double opacity)
{
    QColor color = palette.color(QPalette::Active, QPalette::WindowText);
    // The opacity must lie between 0 and 1. The colour stays translucent and blends with whatever
    // it is drawn over.
    color.setAlphaF(float(opacity));
    return color;
}

QColor quaternaryFill(const QPalette& palette)
{
    return primary(palette, 0.09);
}

}  // namespace lumaro::PageStyle
