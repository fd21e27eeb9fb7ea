#pragma once

#include <QString>

namespace lumaro {

// Release versions: one to four dot-separated numbers ("1", "1.2", "1.2.10").
class AppVersion {
public:
    static bool isWellFormed(const QString& version);
    // Negative, zero or positive as a is older than, equal to or newer than b; missing parts count as 0.
    static int compare(const QString& a, const QString& b);
    // Strictly newer: a higher build whose version is not lower. Equal builds, older builds and a higher
    // build that claims a lower version are never offered.
    static bool isNewer(
        const QString& version, qint64 build, const QString& currentVersion, qint64 currentBuild);
};

}  // namespace lumaro
