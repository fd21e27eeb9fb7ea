#pragma once

#include <QJsonValue>
#include <QSettings>
#include <QVariant>

namespace lumaro {

// A QSettings file format that stores one JSON object per file and keeps every value's kind:
// Booleans, texts, numbers and lists as their JSON counterparts, data values as {"data": base64}
// and maps as {"dictionary": {...}}, so a stored false or a stored data value reads back as such.
QSettings::Format jsonSettingsFormat();

QJsonValue encodeSettingsValue(const QVariant& value);
QVariant decodeSettingsValue(const QJsonValue& value);

}  // namespace lumaro
