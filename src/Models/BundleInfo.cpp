/*
 * Packs three build-time macros, which must expand to string literals, into a BundleInfo.
 */
#include "Models/BundleInfo.h"

namespace lumaro {

BundleInfo BundleInfo::fromBuild()
{
    return {QStringLiteral(LUMARO_APPLICATION_ID), QStringLiteral(LUMARO_VERSION),
        QStringLiteral(LUMARO_BUILD_NUMBER)};
}

}  // namespace lumaro
