#include "Platform/JsonSettingsFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <vector>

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

struct MemberText {
    QByteArray key;
    QByteArray value;
};

// Reads the structure of a JSON object's text without judging its parts: a string may hold any bytes, a
// number may have any size and values may nest to any depth. The settings file counts as unreadable only
// when this fails; each member's parts are judged on their own, so one odd value never costs the others.
class ObjectScanner {
public:
    explicit ObjectScanner(const QByteArray& text)
        : m_text(text)
    {
    }

    // The object's members in the file's spelling; none when the text is not one JSON object.
    std::optional<QList<MemberText>> members()
    {
        QList<MemberText> members;
        // A byte order mark, which some editors write.
        if (m_text.startsWith("\xEF\xBB\xBF"))
            m_at = 3;
        if (!take('{'))
            return std::nullopt;
        bool more = !take('}');
        while (more) {
            skipSpace();
            const qsizetype keyStart = m_at;
            if (!string())
                return std::nullopt;
            const qsizetype keyEnd = m_at;
            if (!take(':'))
                return std::nullopt;
            skipSpace();
            const qsizetype valueStart = m_at;
            if (!value())
                return std::nullopt;
            members.append(
                {m_text.mid(keyStart, keyEnd - keyStart), m_text.mid(valueStart, m_at - valueStart)});
            more = take(',');
            if (!more && !take('}'))
                return std::nullopt;
        }
        skipSpace();
        if (m_at != m_text.size())
            return std::nullopt;
        return members;
    }

private:
    void skipSpace()
    {
        while (m_at < m_text.size()
            && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }

    // Past the character when it comes next; false when another one does.
    bool next(char expected)
    {
        if (m_at >= m_text.size() || m_text[m_at] != expected)
            return false;
        ++m_at;
        return true;
    }

    // The same after any space.
    bool take(char expected)
    {
        skipSpace();
        return next(expected);
    }

    bool string()
    {
        if (m_at >= m_text.size() || m_text[m_at] != '"')
            return false;
        for (++m_at; m_at < m_text.size(); ++m_at) {
            if (m_text[m_at] == '\\')
                ++m_at;
            else if (m_text[m_at] == '"')
                break;
        }
        return next('"');
    }

    qsizetype digits()
    {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
            ++m_at;
        return m_at - start;
    }

    bool number()
    {
        next('-');
        qsizetype count = digits();
        if (next('.'))
            count += digits();
        if (count == 0)
            return false;
        if (next('e') || next('E')) {
            if (!next('+'))
                next('-');
            return digits() > 0;
        }
        return true;
    }

    bool scalar()
    {
        for (const QByteArrayView word : {"true", "false", "null"}) {
            if (QByteArrayView(m_text).sliced(m_at).startsWith(word)) {
                m_at += word.size();
                return true;
            }
        }
        return m_at < m_text.size() && m_text[m_at] == '"' ? string() : number();
    }

    // One value, nested ones kept on a list of the brackets still open rather than on the call stack.
    bool value()
    {
        std::vector<char> open;
        for (;;) {
            skipSpace();
            const char opening = m_at < m_text.size() ? m_text[m_at] : '\0';
            if (opening == '{' || opening == '[') {
                ++m_at;
                const char closing = opening == '{' ? '}' : ']';
                if (!take(closing)) {
                    open.push_back(closing);
                    if (closing == '}' && !key())
                        return false;
                    continue;
                }
            } else if (!scalar()) {
                return false;
            }
            // After a value: the brackets it closes, then the comma before the next one.
            for (;;) {
                if (open.empty())
                    return true;
                if (take(',')) {
                    if (open.back() == '}' && !key())
                        return false;
                    break;
                }
                if (!take(open.back()))
                    return false;
                open.pop_back();
            }
        }
    }

    bool key()
    {
        skipSpace();
        return string() && take(':');
    }

    const QByteArray& m_text;
    qsizetype m_at = 0;
};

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
    const auto members = ObjectScanner(bytes).members();
    if (!members)
        return std::nullopt;
    for (const MemberText& text : *members) {
        const QByteArray entry = text.key + ": " + text.value;
        QJsonObject member = QJsonDocument::fromJson('{' + entry + '}').object();
        const bool valueRead = !member.isEmpty();
        if (!valueRead)
            member = QJsonDocument::fromJson('{' + text.key + ": null}").object();
        if (member.isEmpty()) {
            document.m_unnamedMembers.append(entry);
            continue;
        }
        const auto decoded = valueRead ? decodeValue(member.begin().value()) : std::nullopt;
        QVariant value = decoded.value_or(QVariant::fromValue(UnreadableSettingsValue {text.value}));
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
    QByteArrayList members;
    for (const Entry& entry : m_entries)
        members.append(entry.text);
    members.append(m_unnamedMembers);
    return "{\n" + (members.isEmpty() ? QByteArray() : "    " + members.join(",\n    ") + '\n') + "}\n";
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
