/*
 * Builds fonts by overriding the pixel size and weight of a base font, and colours by reading the
 * palette passed in. Nothing is cached, so a caller has to ask again after the application font or
 * the palette changes.
 */
#include "Views/SettingsWindow/SettingsPageStyle.h"

#include <QApplication>
#include <QFontDatabase>

namespace lumaro::SettingsPageStyle {

namespace {

QFont sized(int pixelSize, QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

}  // namespace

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
    // The Active group is named outright, so the colour stays the same when the window loses
    // focus.
    return palette.color(QPalette::Active, QPalette::Highlight);
}

QColor secondaryText(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::PlaceholderText);
}

QColor primary(const QPalette& palette, double opacity)
{
    QColor color = palette.color(QPalette::Active, QPalette::WindowText);
    // The opacity replaces the palette colour's own alpha; it does not multiply it.
    color.setAlphaF(float(opacity));
    return color;
}

QColor quaternaryFill(const QPalette& palette)
{
    return primary(palette, 0.09);
}

}  // namespace lumaro::SettingsPageStyle
