#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QMap>
#include <QMetaType>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace lumaro {

// A value of a settings file that fits none of the kinds below (an object a later version wrote, a whole
// number beyond 64 bits, null), as its JSON text: it is written back exactly as it stood.
struct UnreadableSettingsValue {
    QByteArray json;

    friend bool operator==(const UnreadableSettingsValue&, const UnreadableSettingsValue&) = default;
};

// The settings file format: one JSON object per file that keeps every value's kind. Booleans, texts,
// numbers and lists are their JSON counterparts, data values are {"data": base64} and maps are
// {"dictionary": {...}}, so a stored false or a stored data value reads back as such. Each entry keeps
// its text exactly as it stood in the file until a different value replaces it, so values this version
// does not know, or knows in another spelling, survive every write byte for byte.
class SettingsDocument {
public:
    // None when the bytes are not one JSON object; blank text is an empty document. A member whose value
    // is not one this format reads (a number beyond a double's range, text that is not UTF-8, values nested
    // deeper than the JSON parser goes) is kept as its text, as an UnreadableSettingsValue.
    static std::optional<SettingsDocument> parse(const QByteArray& bytes);

    // Whole numbers come back as 64-bit integers, exactly; a value of no known kind as an
    // UnreadableSettingsValue.
    QVariantMap values() const;
    QVariant value(const QString& key) const;
    // An invalid value removes the key; a value equal to the stored one leaves its text as it is.
    void setValue(const QString& key, const QVariant& value);
    // Makes the values exactly these, keys missing here removed.
    void setValues(const QVariantMap& values);

    QByteArray bytes() const;

private:
    struct Entry {
        // `"key": value` as it stands in the file.
        QByteArray text;
        QVariant value;
    };

    QMap<QString, Entry> m_entries;
    // `"key": value` of members whose key is no text this version reads (bytes that are not UTF-8, say): no
    // setting can name them, and they are written back as they stood.
    QByteArrayList m_unnamedMembers;
};

// The values of a settings file; none when it is not a JSON object.
std::optional<QVariantMap> decodeSettingsDocument(const QByteArray& bytes);
QByteArray encodeSettingsDocument(const QVariantMap& map);

}  // namespace lumaro

Q_DECLARE_METATYPE(lumaro::UnreadableSettingsValue)
