#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>

// Strict readers for stored JSON records: a value of the wrong kind, a fraction where an integer
// belongs or a number out of range is a decoding error, never a silent conversion.
namespace lumaro::json {

class DecodingError : public std::runtime_error {
public:
    explicit DecodingError(const QString& description);
    QString description() const { return QString::fromUtf8(what()); }
};

// Parses a whole document that must be a JSON object.
QJsonObject parseObject(const QByteArray& data);
// Compact UTF-8 text of an object, as written to the settings.
QByteArray serialize(const QJsonObject& object);

// The member under key, or none when it is missing or JSON null (null counts as missing).
std::optional<QJsonValue> optionalMember(const QJsonObject& object, const QString& key);
// The member under key; missing or null is a decoding error.
QJsonValue requiredMember(const QJsonObject& object, const QString& key);

QString toText(const QJsonValue& value, const QString& context);
bool toBool(const QJsonValue& value, const QString& context);
QJsonArray toArray(const QJsonValue& value, const QString& context);
QJsonObject toObject(const QJsonValue& value, const QString& context);
// A whole number within [minimum, maximum].
std::int64_t toInteger(
    const QJsonValue& value, std::int64_t minimum, std::int64_t maximum, const QString& context);

}  // namespace lumaro::json
