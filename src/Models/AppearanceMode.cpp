/*
 * Converts an appearance mode to its raw text, its title key and the color scheme it forces.
 * Parsing has no table of its own: it runs the forward mapping over the list of modes, so both
 * directions agree.
 */
#include "Models/AppearanceMode.h"

namespace lumaro {

QString rawValue(AppearanceMode mode)
{
    switch (mode) {
    case AppearanceMode::system: return QStringLiteral("system");
    case AppearanceMode::light: return QStringLiteral("light");
    case AppearanceMode::dark: return QStringLiteral("dark");
    }
    // Only a value outside the enumeration gets here; it yields a null string.
    return {};
}

std::optional<AppearanceMode> appearanceModeFromRawValue(const QString& text)
{
    for (AppearanceMode mode : allAppearanceModes) {
        // A mode left out of allAppearanceModes would still convert to text but never parse back.
        if (rawValue(mode) == text)
            return mode;
    }
    return std::nullopt;
}

QString titleKey(AppearanceMode mode)
{
    switch (mode) {
    case AppearanceMode::system: return QStringLiteral(QT_TRANSLATE_NOOP("Lumaro", "System"));
    case AppearanceMode::light: return QStringLiteral(QT_TRANSLATE_NOOP("Lumaro", "Light"));
    case AppearanceMode::dark: return QStringLiteral(QT_TRANSLATE_NOOP("Lumaro", "Dark"));
    }
    return {};
}

std::optional<ColorScheme> colorScheme(AppearanceMode mode)
{
    switch (mode) {
    case AppearanceMode::system: return std::nullopt;
    case AppearanceMode::light: return ColorScheme::light;
    case AppearanceMode::dark: return ColorScheme::dark;
    }
    return std::nullopt;
}

}  // namespace lumaro
