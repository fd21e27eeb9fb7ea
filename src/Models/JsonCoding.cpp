/*
 * Parses JSON text into an object and reads values out of it with strict type checks, reporting
 * bad input as a DecodingError. Callers take a member with optionalMember or requiredMember, then
 * pass it to the converter for the kind they need. The context text they supply ends up in the
 * error message, so it should name the value being read.
 */
#include "Models/JsonCoding.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace lumaro::json {

DecodingError::DecodingError(const QString& description)
    : std::runtime_error(description.toStdString())
{
}

QJsonObject parseObject(const QByteArray& data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // Checked before the shape: a failed parse leaves a null document, which would otherwise be
    // reported as not being an object.
    if (error.error != QJsonParseError::NoError)
        throw DecodingError(QStringLiteral("Invalid JSON: ") + error.errorString());
    // Valid JSON with an array at the top, such as [1], gets past the parser and is refused here.
    if (!document.isObject())
        throw DecodingError(QStringLiteral("Expected a JSON object"));
    return document.object();
}

QByteArray serialize(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<QJsonValue> optionalMember(const QJsonObject& object, const QString& key)
{
    const auto found = object.constFind(key);
    // The end test must come first, since the iterator may not be dereferenced at the end.
    if (found == object.constEnd() || found->isNull())
        return std::nullopt;
    return *found;
}

QJsonValue requiredMember(const QJsonObject& object, const QString& key)
{
    auto member = optionalMember(object, key);
    if (!member)
        throw DecodingError(QStringLiteral("Missing value for key \"%1\"").arg(key));
    return *member;
}

namespace {
// Being noreturn, it lets each converter go straight on to the conversion after its check. A
// context of "a jump point" gives "Expected a text for a jump point".
[[noreturn]] void wrongKind(const QString& expected, const QString& context)
{
    throw DecodingError(QStringLiteral("Expected %1 for %2").arg(expected, context));
}
}  // namespace

QString toText(const QJsonValue& value, const QString& context)
{
    if (!value.isString())
        wrongKind(QStringLiteral("a text"), context);
    return value.toString();
}

bool toBool(const QJsonValue& value, const QString& context)
{
    // Without this check toBool() would quietly give false for a text or a number.
    if (!value.isBool())
        wrongKind(QStringLiteral("a Boolean"), context);
    return value.toBool();
}

QJsonArray toArray(const QJsonValue& value, const QString& context)
{
    if (!value.isArray())
        wrongKind(QStringLiteral("an array"), context);
    return value.toArray();
}

QJsonObject toObject(const QJsonValue& value, const QString& context)
{
    if (!value.isObject())
        wrongKind(QStringLiteral("an object"), context);
    return value.toObject();
}

std::int64_t toInteger(
    const QJsonValue& value, std::int64_t minimum, std::int64_t maximum, const QString& context)
{
    if (!value.isDouble())
        wrongKind(QStringLiteral("a number"), context);
    const double number = value.toDouble();
    // 2.0 passes as 2, while 2.5 truncates to 2 and differs. Infinity equals its own truncation,
    // hence the separate finiteness test.
    if (!std::isfinite(number) || std::trunc(number) != number)
        wrongKind(QStringLiteral("a whole number"), context);
    if (number < static_cast<double>(minimum) || number > static_cast<double>(maximum))
        throw DecodingError(QStringLiteral("Number out of range for %1").arg(context));
    return static_cast<std::int64_t>(number);
}

}  // namespace lumaro::json
