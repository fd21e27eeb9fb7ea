#pragma once

#include <QString>

#include <optional>

namespace lumaro {

// The identity of the running program: its application id (also the settings domain and the
// desktop-file id), its short version and its build number.
struct BundleInfo {
    std::optional<QString> identifier;
    QString shortVersion;
    QString build;

    // The values this program was built with.
    static BundleInfo fromBuild();

    friend bool operator==(const BundleInfo&, const BundleInfo&) = default;
};

}  // namespace lumaro
