#include "Models/DisplayInfo.h"

namespace lumaro {

QString DisplayInfo::id() const
{
    return QString::number(displayID);
}

}  // namespace lumaro
