#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace lumaro {

// The settings file format: one JSON object per file that keeps every value's kind. Booleans, texts,
// numbers and lists are their JSON counterparts, data values are {"data": base64} and maps are
// {"dictionary": {...}}, so a stored false or a stored data value reads back as such.

// The values of a settings file; none when it is not a JSON object. Blank text is an empty file.
std::optional<QVariantMap> decodeSettingsDocument(const QByteArray& bytes);
QByteArray encodeSettingsDocument(const QVariantMap& map);

QJsonValue encodeSettingsValue(const QVariant& value);
// Whole numbers come back as 64-bit integers, exactly; one outside that range is an invalid value.
QVariant decodeSettingsValue(const QJsonValue& value);

}  // namespace lumaro
