#include "Models/DistributionConfiguration.h"

#include <gtest/gtest.h>

using namespace lumaro;

namespace {

const QString directIdentifier = QStringLiteral("com.velderan.lumaro");
const QString appStoreIdentifier = QStringLiteral("com.velderan.pintrel.appstore");

}  // namespace

TEST(DistributionConfigurationTest, ResolvesEachChannelUnderItsOwnIdentifier)
{
    EXPECT_EQ(DistributionConfiguration::resolve(QStringLiteral("direct"), directIdentifier),
        (DistributionConfiguration {
            DistributionChannel::direct, false, DistributionUpdateProvider::selfUpdate}));
    EXPECT_EQ(DistributionConfiguration::resolve(QStringLiteral("app-store"), appStoreIdentifier),
        (DistributionConfiguration {
            DistributionChannel::appStore, true, DistributionUpdateProvider::appStore}));
}

TEST(DistributionConfigurationTest, RefusesMissingUnknownAndMismatchedValues)
{
    using Kind = DistributionConfigurationError::Kind;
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
        {.name = "no channel",
            .channel = std::nullopt,
            .bundle = directIdentifier,
            .kind = Kind::missingChannel},
        {.name = "no channel, no identifier",
            .channel = std::nullopt,
            .bundle = std::nullopt,
            .kind = Kind::missingChannel},
        {.name = "channel is case-sensitive",
            .channel = QStringLiteral("Direct"),
            .bundle = directIdentifier,
            .kind = Kind::unsupportedChannel,
            .rawValue = QStringLiteral("Direct")},
        {.name = "empty channel",
            .channel = QString(),
            .bundle = directIdentifier,
            .kind = Kind::unsupportedChannel,
            .rawValue = QString()},
        {.name = "no identifier",
            .channel = QStringLiteral("direct"),
            .bundle = std::nullopt,
            .kind = Kind::bundleIdentifierMismatch,
            .expected = directIdentifier,
            .actual = std::nullopt},
        {.name = "previous product's identifier",
            .channel = QStringLiteral("direct"),
            .bundle = QStringLiteral("com.velderan.pintrel"),
            .kind = Kind::bundleIdentifierMismatch,
            .expected = directIdentifier,
            .actual = QStringLiteral("com.velderan.pintrel")},
        {.name = "other channel's identifier",
            .channel = QStringLiteral("app-store"),
            .bundle = directIdentifier,
            .kind = Kind::bundleIdentifierMismatch,
            .expected = appStoreIdentifier,
            .actual = directIdentifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DistributionConfiguration::resolve(c.channel, c.bundle);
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
    EXPECT_EXIT(DistributionConfiguration::current(foreign), ::testing::ExitedWithCode(1),
        "^Lumaro cannot start: Bundle identifier mismatch: expected \"com\\.velderan\\.lumaro\", "
        "found \"org\\.example\\.other\"\n$");
}
