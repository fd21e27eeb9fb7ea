/*
 * Checks the one-time merge of preferences from a previous domain into the application's own. Each
 * test sets up both domains in a fake store, runs the migration and then looks at the values and
 * at the record of writes. A Boolean flag in the own domain marks the merge as done, and it
 * decides whether a later run does anything.
 */
#include "Settings/DistributionPreferencesMigrator.h"

#include "fakes/FakeUserDefaults.h"

#include <gtest/gtest.h>

#include <memory>

using namespace lumaro;
using lumaro::testing::FakeUserDefaults;

namespace {

const QString previousDomain = QStringLiteral("com.velderan.pintrel");
const QString ownDomain = QStringLiteral("com.velderan.lumaro");
const QString flagKey = QStringLiteral("didMigrateDirectPreferencesToLumaro");

// Preferences in which a domain given as none does not exist at all; nothing counts as written yet.
std::unique_ptr<FakeUserDefaults> makeDefaults(
    const std::optional<QVariantMap>& previous, const std::optional<QVariantMap>& own)
{
    // The own domain is removed straight after construction, so that a test passing none for it
    // starts without that domain even if the fake creates it.
    auto defaults = std::make_unique<FakeUserDefaults>(ownDomain);
    defaults->removeDomain(ownDomain);
    if (previous)
        defaults->setPersistentDomain(*previous, previousDomain);
    if (own)
        defaults->setPersistentDomain(*own, ownDomain);
    // Has to come after the setup above, whose own writes would otherwise be counted as the
    // migration's.
    defaults->writtenDomains.clear();
    return defaults;
}

void migrate(FakeUserDefaults& defaults)
{
    DistributionPreferencesMigrator::migrateDirectPreferences(defaults, previousDomain, ownDomain);
}

}  // namespace

TEST(DistributionPreferencesMigratorTest, MergesPreviousDomainOnceWithOwnValuesWinning)
{
    struct Case {
        const char* name;
        std::optional<QVariantMap> previous;
        std::optional<QVariantMap> own;
        QVariantMap expected;
    };
    const QVariantMap previous {
        {"appearance", "dark"}, {"language", "english"}, {"hotkeySettings", QByteArray("{}")}};
    // The result when nothing in the own domain competes: the previous values plus the flag.
    QVariantMap migrated = previous;
    migrated.insert(flagKey, true);
    // Where both domains hold a key, the own value wins, so "appearance" stays "light" while
    // "language" is added. The flag is set even when there was nothing to copy. A flag stored as
    // false or as the text "true" does not count as done: the merge runs and replaces it with a
    // real Boolean.
    const Case cases[] = {
        {"shared key keeps own value", previous, QVariantMap {{"appearance", "light"}},
            {{"appearance", "light"}, {"language", "english"}, {"hotkeySettings", QByteArray("{}")},
                {flagKey, true}}},
        {"no previous domain", std::nullopt, QVariantMap {{"hideDockIcon", true}},
            {{"hideDockIcon", true}, {flagKey, true}}},
        {"no own domain", previous, std::nullopt, migrated},
        {"neither domain", std::nullopt, std::nullopt, {{flagKey, true}}},
        {"flag stored as false", previous, QVariantMap {{flagKey, false}}, migrated},
        {"flag stored as text", previous, QVariantMap {{flagKey, "true"}}, migrated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto defaults = makeDefaults(c.previous, c.own);
        migrate(*defaults);
        const QVariantMap own = defaults->persistentDomain(ownDomain).value_or(QVariantMap());
        EXPECT_EQ(own, c.expected);
        // Values keep their kind: data stays data and the flag is a Boolean, not a text.
        for (auto it = c.expected.constBegin(); it != c.expected.constEnd(); ++it)
            EXPECT_EQ(own.value(it.key()).typeId(), it.value().typeId()) << qPrintable(it.key());
        // The previous domain is left as it was, and one that did not exist is not created.
        EXPECT_EQ(defaults->persistentDomain(previousDomain), c.previous);
        // Comparing the whole list also proves that the merge is stored in a single write.
        EXPECT_EQ(defaults->writtenDomains, QStringList {ownDomain});
    }
}

TEST(DistributionPreferencesMigratorTest, WritesNothingOnceTheFlagIsTrue)
{
    const QVariantMap own {{"appearance", "light"}, {flagKey, true}};
    // The previous domain holds a language that the own one lacks, so a merge that ran in spite of
    // the flag would show up in the values too.
    const auto defaults = makeDefaults(QVariantMap {{"language", "english"}}, own);
    migrate(*defaults);
    EXPECT_TRUE(defaults->writtenDomains.isEmpty());
    EXPECT_TRUE(defaults->writtenKeys.isEmpty());
    EXPECT_EQ(defaults->persistentDomain(ownDomain), own);
}
