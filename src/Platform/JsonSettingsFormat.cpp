#include "Platform/JsonSettingsFormat.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace lumaro {

namespace {

const QString dataTag = QStringLiteral("data");
const QString dictionaryTag = QStringLiteral("dictionary");

bool readJsonFile(QIODevice& device, QSettings::SettingsMap& map)
{
    const QByteArray bytes = device.readAll();
    if (bytes.trimmed().isEmpty())
        return true;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject root = document.object();
    for (auto it = root.constBegin(); it != root.constEnd(); ++it)
        map.insert(it.key(), decodeSettingsValue(it.value()));
    return true;
}

bool writeJsonFile(QIODevice& device, const QSettings::SettingsMap& map)
{
    QJsonObject root;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        root.insert(it.key(), encodeSettingsValue(it.value()));
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    return device.write(bytes) == bytes.size();
}

}  // namespace

QSettings::Format jsonSettingsFormat()
{
    // Qt keeps registered formats for the life of the process; register ours once.
    static const QSettings::Format format
        = QSettings::registerFormat(QStringLiteral("json"), readJsonFile, writeJsonFile);
    return format;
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
        const double number = value.toDouble();
        const auto whole = static_cast<qint64>(number);
        if (static_cast<double>(whole) == number)
            return whole;
        return number;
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
