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

QJsonValue encodeValue(const QVariant& value)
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
            array.append(encodeValue(element));
        return array;
    }
    case QMetaType::QVariantMap: {
        QJsonObject members;
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            members.insert(it.key(), encodeValue(it.value()));
        return QJsonObject {{dictionaryTag, members}};
    }
    default: return QJsonValue::Null;
    }
}

// None when any part of the value fits no kind of the format.
std::optional<QVariant> decodeValue(const QJsonValue& value)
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
        // Beyond the 64-bit range the parser kept only the first digits.
        if (number < -integerLimit || number >= integerLimit)
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue element : value.toArray()) {
            auto decoded = decodeValue(element);
            if (!decoded)
                return std::nullopt;
            list.append(std::move(*decoded));
        }
        return list;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        if (object.size() == 1 && object.value(dataTag).isString())
            return QByteArray::fromBase64(object.value(dataTag).toString().toLatin1());
        if (object.size() != 1 || !object.value(dictionaryTag).isObject())
            return std::nullopt;
        QVariantMap map;
        const QJsonObject members = object.value(dictionaryTag).toObject();
        for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
            const auto decoded = decodeValue(it.value());
            if (!decoded)
                return std::nullopt;
            map.insert(it.key(), *decoded);
        }
        return map;
    }
    default: return std::nullopt;
    }
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

qsizetype skipSpace(const QByteArray& text, qsizetype at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// Just past the string that starts at `at`.
qsizetype endOfString(const QByteArray& text, qsizetype at)
{
    for (++at; at < text.size() && text[at] != '"'; ++at) {
        if (text[at] == '\\')
            ++at;
    }
    return at + 1;
}

// The comma or closing bracket that ends the value starting at `at`.
qsizetype endOfValue(const QByteArray& text, qsizetype at)
{
    int depth = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            at = endOfString(text, at);
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0)
                return at;
            --depth;
        } else if (c == ',' && depth == 0) {
            return at;
        }
        ++at;
    }
    return at;
}

struct MemberText {
    QByteArray key;
    QByteArray value;
};

// The members of a valid JSON object's text, in the file's spelling.
QList<MemberText> memberTexts(const QByteArray& object)
{
    QList<MemberText> members;
    qsizetype at = skipSpace(object, object.indexOf('{') + 1);
    while (at < object.size() && object[at] == '"') {
        const qsizetype keyEnd = endOfString(object, at);
        const qsizetype valueStart = skipSpace(object, skipSpace(object, keyEnd) + 1);
        const qsizetype valueEnd = endOfValue(object, valueStart);
        members.append(
            {object.mid(at, keyEnd - at), object.mid(valueStart, valueEnd - valueStart).trimmed()});
        at = skipSpace(object, valueEnd + 1);
    }
    return members;
}

// The member as an indented document writes it, so new values look like the file around them.
QByteArray encodedMemberText(const QString& key, const QJsonValue& value)
{
    const QByteArray document = QJsonDocument(QJsonObject {{key, value}}).toJson(QJsonDocument::Indented);
    // Between "{\n    " and "\n}\n".
    return document.mid(6, document.size() - 9);
}

QByteArray memberText(const QString& key, const QVariant& value)
{
    if (value.typeId() != qMetaTypeId<UnreadableSettingsValue>())
        return encodedMemberText(key, encodeValue(value));
    // The key as the document spells it, then the value's own text.
    QByteArray text = encodedMemberText(key, QJsonValue(QJsonValue::Null));
    text.chop(QByteArrayView("null").size());
    return text + value.value<UnreadableSettingsValue>().json;
}

}  // namespace

std::optional<SettingsDocument> SettingsDocument::parse(const QByteArray& bytes)
{
    SettingsDocument document;
    if (bytes.trimmed().isEmpty())
        return document;
    QJsonParseError error;
    if (!QJsonDocument::fromJson(bytes, &error).isObject() || error.error != QJsonParseError::NoError)
        return std::nullopt;
    for (const MemberText& text : memberTexts(bytes)) {
        const QByteArray entry = text.key + ": " + text.value;
        const QJsonObject member = QJsonDocument::fromJson('{' + entry + '}').object();
        QVariant value = decodeValue(member.begin().value())
                             .value_or(QVariant::fromValue(UnreadableSettingsValue {text.value}));
        document.m_entries.insert(member.begin().key(), Entry {entry, std::move(value)});
    }
    return document;
}

QVariantMap SettingsDocument::values() const
{
    QVariantMap values;
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it)
        values.insert(it.key(), it->value);
    return values;
}

QVariant SettingsDocument::value(const QString& key) const
{
    return m_entries.value(key).value;
}

void SettingsDocument::setValue(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        m_entries.remove(key);
        return;
    }
    const auto stored = m_entries.constFind(key);
    if (stored != m_entries.constEnd() && stored->value.typeId() == value.typeId() && stored->value == value)
        return;
    m_entries.insert(key, Entry {memberText(key, value), value});
}

void SettingsDocument::setValues(const QVariantMap& values)
{
    for (const QString& key : m_entries.keys()) {
        if (!values.contains(key))
            m_entries.remove(key);
    }
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        setValue(it.key(), it.value());
}

QByteArray SettingsDocument::bytes() const
{
    // Laid out as an indented document: one member a line.
    QByteArray bytes = "{\n";
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it)
        bytes += "    " + it->text + (std::next(it) == m_entries.constEnd() ? "\n" : ",\n");
    return bytes + "}\n";
}

std::optional<QVariantMap> decodeSettingsDocument(const QByteArray& bytes)
{
    const auto document = SettingsDocument::parse(bytes);
    if (!document)
        return std::nullopt;
    return document->values();
}

QByteArray encodeSettingsDocument(const QVariantMap& map)
{
    SettingsDocument document;
    document.setValues(map);
    return document.bytes();
}

}  // namespace lumaro
