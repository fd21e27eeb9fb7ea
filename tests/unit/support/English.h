#pragma once

#include "Platform/Localizer.h"

#include <QLocale>
#include <QString>

namespace lumaro::testing {

// The texts in English. Made on first use: the translations load once the application's resources are in
// place.
inline const Localizer& english()
{
    static const Localizer localizer(QLocale(QStringLiteral("en_US")));
    return localizer;
}

}  // namespace lumaro::testing
