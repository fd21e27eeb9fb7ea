/*
 * Orders release versions as numbers, part by part, and decides whether an offered release may
 * follow the current one. isNewer tests the offered version's format before comparing it.
 */
#include "Services/Updates/AppVersion.h"

#include <QRegularExpression>
#include <QStringList>

namespace lumaro {

bool AppVersion::isWellFormed(const QString& version)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[0-9]{1,9}(\.[0-9]{1,9}){0,3}$)"));
    return pattern.match(version).hasMatch();
}

// Parts compare as numbers, so "1.10" is above "1.9", where text order would put it below, and
// "1.2" equals "1.2.0".
int AppVersion::compare(const QString& a, const QString& b)
{
    const QStringList left = a.split(u'.');
    const QStringList right = b.split(u'.');
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const qlonglong l = i < left.size() ? left[i].toLongLong() : 0;
        const qlonglong r = i < right.size() ? right[i].toLongLong() : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

bool AppVersion::isNewer(
    const QString& version, qint64 build, const QString& currentVersion, qint64 currentBuild)
{
    return build > currentBuild && isWellFormed(version) && compare(version, currentVersion) >= 0;
}

}  // namespace lumaro
