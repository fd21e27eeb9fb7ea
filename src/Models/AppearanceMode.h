#pragma once

#include "Models/ColorScheme.h"

#include <QString>

#include <array>
#include <optional>

namespace lumaro {

// Forces light or dark appearance, or follows the system.
enum class AppearanceMode { system, light, dark };

inline constexpr std::array<AppearanceMode, 3> allAppearanceModes
    = {AppearanceMode::system, AppearanceMode::light, AppearanceMode::dark};

QString rawValue(AppearanceMode mode);
// Exact, case-sensitive match of a raw value.
std::optional<AppearanceMode> appearanceModeFromRawValue(const QString& rawValue);
// The English title, also the localization key.
QString titleKey(AppearanceMode mode);
// The scheme to force; none lets the system's appearance show through.
std::optional<ColorScheme> colorScheme(AppearanceMode mode);

}  // namespace lumaro
