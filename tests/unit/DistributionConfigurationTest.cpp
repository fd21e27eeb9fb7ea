#include "Models/DistributionConfiguration.h"

#include <gtest/gtest.h>

using namespace lumaro;

namespace {

const QString buildIdentifier = *BundleInfo::fromBuild().identifier;

// The identifier as a death test's regular expression matches it literally.
QString pattern(QString identifier)
{
    return identifier.replace(QStringLiteral("."), QStringLiteral("\\."));
}

}  // namespace

TEST(DistributionConfigurationTest, ResolvesTheDirectChannelUnderTheIdentifierTheBuildWasConfiguredWith)
{
    for (const QString& own : {QStringLiteral("com.velderan.lumaro"), QStringLiteral("org.example.lumaro")}) {
        SCOPED_TRACE(own.toStdString());
        EXPECT_EQ(DistributionConfiguration::resolve(QStringLiteral("direct"), own, own),
            DistributionConfiguration {DistributionChannel::direct});
    }
}

TEST(DistributionConfigurationTest, RefusesMissingUnknownAndMismatchedValues)
{
    using Kind = DistributionConfigurationError::Kind;
    const QString own = QStringLiteral("com.velderan.lumaro");
    struct Case {
        const char* name;
        std::optional<QString> channel;
        std::optional<QString> bundle;
        Kind kind;
        std::optional<QString> rawValue {};
        std::optional<QString> expected {};
        std::optional<QString> actual {};
    };
    const Case cases[] = {
        {"no channel", std::nullopt, own, Kind::missingChannel, {}, {}, {}},
        {"no channel, no identifier", std::nullopt, std::nullopt, Kind::missingChannel, {}, {}, {}},
        {"channel is case-sensitive", QStringLiteral("Direct"), own, Kind::unsupportedChannel,
            QStringLiteral("Direct"), {}, {}},
        {"empty channel", QString(), own, Kind::unsupportedChannel, QString(), {}, {}},
        {"no store channel", QStringLiteral("app-store"), own, Kind::unsupportedChannel,
            QStringLiteral("app-store"), {}, {}},
        {"no identifier", QStringLiteral("direct"), std::nullopt, Kind::bundleIdentifierMismatch, {}, own,
            std::nullopt},
        {"previous product's identifier", QStringLiteral("direct"), QStringLiteral("com.velderan.pintrel"),
            Kind::bundleIdentifierMismatch, {}, own, QStringLiteral("com.velderan.pintrel")},
        {"another build's identifier", QStringLiteral("direct"), QStringLiteral("org.example.lumaro"),
            Kind::bundleIdentifierMismatch, {}, own, QStringLiteral("org.example.lumaro")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DistributionConfiguration::resolve(c.channel, c.bundle, own);
            ADD_FAILURE() << "resolved";
        } catch (const DistributionConfigurationError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.rawValue(), c.rawValue);
            EXPECT_EQ(error.expected(), c.expected);
            EXPECT_EQ(error.actual(), c.actual);
        }
    }
}

TEST(DistributionConfigurationTest, CurrentIsTheDirectChannelOfThisBuild)
{
    EXPECT_EQ(
        DistributionConfiguration::current(BundleInfo::fromBuild()).channel, DistributionChannel::direct);
}

TEST(DistributionConfigurationDeathTest, CurrentEndsStartUpWithOneLineUnderAForeignIdentifier)
{
    const BundleInfo foreign {
        QStringLiteral("org.example.other"), QStringLiteral("1.0"), QStringLiteral("1")};
    const QString message
        = QStringLiteral("^Lumaro cannot start: Bundle identifier mismatch: expected \"%1\", "
                         "found \"org\\.example\\.other\"\n$")
              .arg(pattern(buildIdentifier));
    EXPECT_EXIT(
        DistributionConfiguration::current(foreign), ::testing::ExitedWithCode(1), message.toStdString());
}
