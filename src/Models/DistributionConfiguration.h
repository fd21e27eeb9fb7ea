#pragma once

#include "Models/BundleInfo.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace lumaro {

// How a build reaches its users. Each channel has an application id of its own; this program is always built
// for the direct one.
enum class DistributionChannel { appStore, direct };

QString rawValue(DistributionChannel channel);
std::optional<DistributionChannel> distributionChannelFromRawValue(const QString& rawValue);
// The application id a build of the channel runs under.
QString ownBundleIdentifier(DistributionChannel channel);

// Where a channel's updates come from: its store, or the program itself from its signed feed.
enum class DistributionUpdateProvider { appStore, selfUpdate };

// Why a channel could not be resolved. Only unsupportedChannel carries a raw value and only
// bundleIdentifierMismatch the expected and the actual identifier.
class DistributionConfigurationError : public std::runtime_error {
public:
    enum class Kind { unsupportedChannel, bundleIdentifierMismatch, missingChannel };

    static DistributionConfigurationError unsupportedChannel(const QString& rawValue);
    static DistributionConfigurationError bundleIdentifierMismatch(
        const QString& expected, const std::optional<QString>& actual);
    static DistributionConfigurationError missingChannel();

    Kind kind() const { return m_kind; }
    const std::optional<QString>& rawValue() const { return m_rawValue; }
    const std::optional<QString>& expected() const { return m_expected; }
    const std::optional<QString>& actual() const { return m_actual; }

private:
    DistributionConfigurationError(Kind kind, const QString& message);

    Kind m_kind;
    std::optional<QString> m_rawValue;
    std::optional<QString> m_expected;
    std::optional<QString> m_actual;
};

// How this build is distributed; the menu's caption and the About panel show its channel.
struct DistributionConfiguration {
    DistributionChannel channel = DistributionChannel::direct;
    bool requiresAppSandbox = false;
    DistributionUpdateProvider updateProvider = DistributionUpdateProvider::selfUpdate;

    // The configuration of the channel the raw value names. Throws DistributionConfigurationError when the
    // raw value is missing or names no channel, or when the bundle identifier is not the channel's own.
    static DistributionConfiguration resolve(
        const std::optional<QString>& channelRawValue, const std::optional<QString>& bundleIdentifier);

    // This build belongs to the direct channel. Running under any other identifier is a broken installation:
    // one line goes to stderr and the process exits with status 1.
    static DistributionConfiguration current(const BundleInfo& bundle);

    friend bool operator==(const DistributionConfiguration&, const DistributionConfiguration&) = default;
};

}  // namespace lumaro
