/*
 * Fills the gaps in one preferences domain from another, building the merged map in memory so that
 * the values and the flag are handed over in a single write.
 */
#include "Settings/DistributionPreferencesMigrator.h"

namespace lumaro::DistributionPreferencesMigrator {

void migrateDirectPreferences(
    UserDefaults& defaults, const QString& previousBundleIdentifier, const QString& targetBundleIdentifier)
{
    QVariantMap own = defaults.persistentDomain(targetBundleIdentifier).value_or(QVariantMap());
    const QVariant flag = own.value(migrationFlagKey);
    // The type is checked first because toBool() would also turn the number 1 into true.
    if (flag.typeId() == QMetaType::Bool && flag.toBool())
        return;

    const QVariantMap previous = defaults.persistentDomain(previousBundleIdentifier).value_or(QVariantMap());
    for (auto it = previous.constBegin(); it != previous.constEnd(); ++it) {
        if (!own.contains(it.key()))
            own.insert(it.key(), it.value());
    }
    own.insert(migrationFlagKey, true);
    defaults.setPersistentDomain(own, targetBundleIdentifier);
}

}  // namespace lumaro::DistributionPreferencesMigrator
