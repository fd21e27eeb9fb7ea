#include "Platform/JsonSettingsFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace lumaro {

namespace {

const QString dataTag = QStringLiteral("data");
const QString dictionaryTag = QStringLiteral("dictionary");
// 2^63: the first whole number a 64-bit integer cannot hold.
constexpr double integerLimit = 9223372036854775808.0;

}  // namespace

std::optional<QVariantMap> decodeSettingsDocument(const QByteArray& bytes)
{
    if (bytes.trimmed().isEmpty())
        return QVariantMap();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    QVariantMap map;
    const QJsonObject root = document.object();
    for (auto it = root.constBegin(); it != root.constEnd(); ++it)
        map.insert(it.key(), decodeSettingsValue(it.value()));
    return map;
}

QByteArray encodeSettingsDocument(const QVariantMap& map)
{
    QJsonObject root;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        root.insert(it.key(), encodeSettingsValue(it.value()));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QJsonValue encodeSettingsValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::QString: return value.toString();
    case QMetaType::QByteArray:
        return QJsonObject {{dataTag, QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: return value.toDouble();
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QJsonArray array;
        for (const QVariant& element : value.toList())
            array.append(encodeSettingsValue(element));
        return array;
    }
    case QMetaType::QVariantMap: {
        QJsonObject members;
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            members.insert(it.key(), encodeSettingsValue(it.value()));
        return QJsonObject {{dictionaryTag, members}};
    }
    default: return QJsonValue::Null;
    }
}

QVariant decodeSettingsValue(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool: return value.toBool();
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double: {
        // Whole numbers the parser held as integers keep every digit.
        QVariant parsed = value.toVariant();
        if (parsed.typeId() == QMetaType::LongLong)
            return parsed;
        const double number = value.toDouble();
        if (std::trunc(number) != number)
            return number;
        // A whole number beyond the 64-bit range fits no setting: its key falls back.
        if (number < -integerLimit || number >= integerLimit)
            return {};
        return static_cast<qint64>(number);
    }
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue element : value.toArray())
            list.append(decodeSettingsValue(element));
        return list;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        if (object.size() == 1 && object.value(dataTag).isString())
            return QByteArray::fromBase64(object.value(dataTag).toString().toLatin1());
        if (object.size() == 1 && object.value(dictionaryTag).isObject()) {
            QVariantMap map;
            const QJsonObject members = object.value(dictionaryTag).toObject();
            for (auto it = members.constBegin(); it != members.constEnd(); ++it)
                map.insert(it.key(), decodeSettingsValue(it.value()));
            return map;
        }
        return {};
    }
    default: return {};
    }
}

}  // namespace lumaro
