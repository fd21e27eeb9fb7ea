#pragma once

#include "Models/JsonCoding.h"

#include <QByteArray>

namespace lumaro::testing {

// A stored value read back from its JSON text.
template <typename Value> Value decode(const char* text)
{
    return Value::fromJson(json::parseObject(QByteArray(text)));
}

}  // namespace lumaro::testing
