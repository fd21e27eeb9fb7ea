/*
 * Maps distribution channels to their raw text and application id, and decides from a channel name
 * and a bundle identifier how the build is distributed. resolve() parses the name, compares the
 * identifier with the channel's own and throws at the first check that fails. current() feeds it
 * the direct channel and turns such an error into a message and an exit, so its callers receive
 * only a configuration that passed the checks.
 */
#include "Models/DistributionConfiguration.h"

#include <cstdio>
#include <cstdlib>

namespace lumaro {

QString rawValue(DistributionChannel channel)
{
    switch (channel) {
    case DistributionChannel::appStore: return QStringLiteral("app-store");
    case DistributionChannel::direct: return QStringLiteral("direct");
    }
    return {};
}

std::optional<DistributionChannel> distributionChannelFromRawValue(const QString& text)
{
    // The channels are listed by hand; one left out would have a raw value that never parses back.
    for (const DistributionChannel channel : {DistributionChannel::appStore, DistributionChannel::direct}) {
        if (text == rawValue(channel))
            return channel;
    }
    return std::nullopt;
}

QString ownBundleIdentifier(DistributionChannel channel)
{
    switch (channel) {
    case DistributionChannel::appStore: return QStringLiteral("com.velderan.pintrel.appstore");
    case DistributionChannel::direct: return QStringLiteral("com.velderan.lumaro");
    }
    return {};
}

// The factories below call this with a kind and its message, then fill in just the optional fields
// that belong to that kind.
DistributionConfigurationError::DistributionConfigurationError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
{
}

DistributionConfigurationError DistributionConfigurationError::unsupportedChannel(const QString& rawValue)
{
    DistributionConfigurationError error(
        Kind::unsupportedChannel, QStringLiteral("Unsupported distribution channel \"%1\"").arg(rawValue));
    error.m_rawValue = rawValue;
    return error;
}

DistributionConfigurationError DistributionConfigurationError::bundleIdentifierMismatch(
    const QString& expected, const std::optional<QString>& actual)
{
    // The quotes are added here and not in the message pattern, so a missing identifier reads as a
    // bare none.
    const QString found = actual ? QStringLiteral("\"%1\"").arg(*actual) : QStringLiteral("none");
    // The two-argument arg() fills both places in one pass, so a "%2" inside an identifier stays
    // as it is.
    DistributionConfigurationError error(Kind::bundleIdentifierMismatch,
        QStringLiteral("Bundle identifier mismatch: expected \"%1\", found %2").arg(expected, found));
    error.m_expected = expected;
    error.m_actual = actual;
    return error;
}

DistributionConfigurationError DistributionConfigurationError::missingChannel()
{
    return DistributionConfigurationError(
        Kind::missingChannel, QStringLiteral("No distribution channel is configured"));
}

DistributionConfiguration DistributionConfiguration::resolve(
    const std::optional<QString>& channelRawValue, const std::optional<QString>& bundleIdentifier)
{
    if (!channelRawValue)
        throw DistributionConfigurationError::missingChannel();
    const auto channel = distributionChannelFromRawValue(*channelRawValue);
    if (!channel)
        throw DistributionConfigurationError::unsupportedChannel(*channelRawValue);
    const QString own = ownBundleIdentifier(*channel);
    // The identifier comes last because the expected one depends on the channel. An absent
    // identifier is unequal to any string, so it is reported as a mismatch too.
    if (bundleIdentifier != own)
        throw DistributionConfigurationError::bundleIdentifierMismatch(own, bundleIdentifier);
    if (*channel == DistributionChannel::appStore)
        return {DistributionChannel::appStore, true, DistributionUpdateProvider::appStore};
    return {DistributionChannel::direct, false, DistributionUpdateProvider::selfUpdate};
}

DistributionConfiguration DistributionConfiguration::current(const BundleInfo& bundle)
{
    try {
        return resolve(rawValue(DistributionChannel::direct), bundle.identifier);
    } catch (const DistributionConfigurationError& error) {
        std::fprintf(stderr, "Lumaro cannot start: %s\n", error.what());
        // std::exit does not return, so this path needs no return value.
        std::exit(EXIT_FAILURE);
    }
}

}  // namespace lumaro
