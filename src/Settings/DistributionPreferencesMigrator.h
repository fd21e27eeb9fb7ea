#pragma once

#include "Settings/UserDefaults.h"

#include <QString>

namespace lumaro::DistributionPreferencesMigrator {

// Set in the program's own domain once the previous product's preferences were taken over.
inline const QString migrationFlagKey = QStringLiteral("didMigrateDirectPreferencesToLumaro");

// Merges the previous product's domain into the program's own domain once: keys the own domain
// already holds keep their values, the previous domain stays as it is, and the flag is set even
// when there was nothing to take over. A flag that is not a Boolean true does not count.
void migrateDirectPreferences(
    UserDefaults& defaults, const QString& previousBundleIdentifier, const QString& targetBundleIdentifier);

}  // namespace lumaro::DistributionPreferencesMigrator
