/*
 * Joins the bundle identifier, a colon and the decimal process identifier into one text.
 */
#include "Models/AppCandidate.h"

namespace lumaro {

QString AppCandidate::id() const
{
    return bundleIdentifier + u':' + QString::number(processIdentifier);
}

}  // namespace lumaro
