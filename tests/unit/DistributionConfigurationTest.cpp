/*
 * Checks how a channel name and a bundle identifier are turned into a distribution configuration.
 * resolve() returns the configuration when the two belong together and throws a typed error when
 * they do not. current() does the same for the values of a bundle but ends the process with a
 * message, which is why its failure needs a death test.
 */
#include "Models/DistributionConfiguration.h"

#include <gtest/gtest.h>

using namespace lumaro;

TEST(DistributionConfigurationTest, EachChannelResolvesUnderItsOwnIdentifier)
{
    // The expected value stands in parentheses because the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(
        DistributionConfiguration::resolve(QStringLiteral("direct"), QStringLiteral("com.velderan.lumaro")),
        (DistributionConfiguration {
            DistributionChannel::direct, false, DistributionUpdateProvider::selfUpdate}));
    EXPECT_EQ(DistributionConfiguration::resolve(
                  QStringLiteral("app-store"), QStringLiteral("com.velderan.pintrel.appstore")),
        (DistributionConfiguration {
            DistributionChannel::appStore, true, DistributionUpdateProvider::appStore}));
}

TEST(DistributionConfigurationTest, RefusesMissingUnknownAndMismatchedValues)
{
    using Kind = DistributionConfigurationError::Kind;
    const QString direct = QStringLiteral("com.velderan.lumaro");
    // Which details are set depends on the kind: rawValue goes with an unsupported channel,
    // expected and actual with a mismatch, and a missing channel has none of them.
    struct Case {
        const char* name;
        std::optional<QString> channel;
        std::optional<QString> bundle;
        Kind kind;
        std::optional<QString> rawValue {};
        std::optional<QString> expected {};
        std::optional<QString> actual {};
    };
    // The channel is judged before the identifier, so with both absent the error is
    // missingChannel. In a mismatch, expected is the identifier that belongs to the requested
    // channel, and actual stays without a value when no identifier was given.
    const Case cases[] = {
        {"no channel", std::nullopt, direct, Kind::missingChannel, {}, {}, {}},
        {"no channel, no identifier", std::nullopt, std::nullopt, Kind::missingChannel, {}, {}, {}},
        {"channel is case-sensitive", QStringLiteral("Direct"), direct, Kind::unsupportedChannel,
            QStringLiteral("Direct"), {}, {}},
        {"empty channel", QString(), direct, Kind::unsupportedChannel, QString(), {}, {}},
        {"no identifier", QStringLiteral("direct"), std::nullopt, Kind::bundleIdentifierMismatch, {}, direct,
            std::nullopt},
        {"previous product's identifier", QStringLiteral("direct"), QStringLiteral("com.velderan.pintrel"),
            Kind::bundleIdentifierMismatch, {}, direct, QStringLiteral("com.velderan.pintrel")},
        {"the other channel's identifier", QStringLiteral("app-store"), direct,
            Kind::bundleIdentifierMismatch, {}, QStringLiteral("com.velderan.pintrel.appstore"), direct},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Returning normally is the failure here. ADD_FAILURE records it without leaving the loop,
        // so the remaining cases still run.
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

TEST(DistributionConfigurationTest, ThisBuildIsTheDirectChannel)
{
    // Reads the values built into the test binary itself, so this holds just for a build set up
    // for the direct channel.
    EXPECT_EQ(
        DistributionConfiguration::current(BundleInfo::fromBuild()).channel, DistributionChannel::direct);
}

// Its last words are one line of its own (Qt may say something of its own before).
TEST(DistributionConfigurationDeathTest, CurrentEndsStartUpWithOneLineUnderAForeignIdentifier)
{
    const BundleInfo foreign {
        QStringLiteral("org.example.other"), QStringLiteral("1.0"), QStringLiteral("1")};
    // The statement runs in a child process, so its exit does not end the test run. The pattern
    // lets other output come before the message but requires the message to start on a new line
    // and to be the last thing written.
    EXPECT_EXIT(DistributionConfiguration::current(foreign), ::testing::ExitedWithCode(1),
        "(^|\n)Lumaro cannot start: Bundle identifier mismatch: expected \"com\\.velderan\\.lumaro\", "
        "found \"org\\.example\\.other\"\n$");
}
