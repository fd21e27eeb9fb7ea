#pragma once

#include "Models/BundleInfo.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace lumaro {

// The one way this program is distributed: built from source, updating itself.
enum class DistributionChannel { direct };

QString rawValue(DistributionChannel channel);
std::optional<DistributionChannel> distributionChannelFromRawValue(const QString& rawValue);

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

// How this build is distributed, shown in the menu's caption and the About panel.
struct DistributionConfiguration {
    DistributionChannel channel = DistributionChannel::direct;

    // Throws DistributionConfigurationError when the channel is missing or unknown, or when the bundle
    // identifier is not `ownIdentifier`, the one the build was configured with.
    static DistributionConfiguration resolve(const std::optional<QString>& channelRawValue,
        const std::optional<QString>& bundleIdentifier, const QString& ownIdentifier);

    // This build belongs to the direct channel under the application id it was configured with. Running
    // under any other identifier is a broken installation: one line goes to stderr and the process exits
    // with status 1.
    static DistributionConfiguration current(const BundleInfo& bundle);

    friend bool operator==(const DistributionConfiguration&, const DistributionConfiguration&) = default;
};

}  // namespace lumaro
