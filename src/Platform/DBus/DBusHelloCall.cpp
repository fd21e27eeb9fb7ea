#include "Platform/DBus/DBusHelloCall.h"

#include <QtEndian>

#include <algorithm>
#include <optional>

namespace lumaro {

namespace {

// The call's serial, the first of the connection.
constexpr quint32 helloSerial = 1;

// The fixed start of a message: byte order, type, flags, protocol version, body length, serial and the
// length of its header fields.
constexpr qsizetype fixedHeaderSize = 16;
// A bus's own header fields take a few hundred bytes, and no message is longer than the protocol's limit.
constexpr quint32 headerFieldsLimit = 64 * 1024;
constexpr quint32 bodyLimit = 128 * 1024 * 1024;

enum class HelloMessageType : char { methodReturn = 2, error = 3 };
enum class HelloHeaderField : char { path = 1, interface = 2, member = 3, replySerial = 5, destination = 6 };

qsizetype alignedTo(qsizetype offset, qsizetype alignment)
{
    return (offset + alignment - 1) / alignment * alignment;
}

// Writes the parts of a little-endian message.
class HelloFieldWriter {
public:
    explicit HelloFieldWriter(QByteArray start = {})
        : m_bytes(std::move(start))
    {
    }

    // A header field whose value is a text: a string or an object path.
    void addText(HelloHeaderField field, char type, const QByteArray& text)
    {
        m_bytes.resize(alignedTo(m_bytes.size(), 8), '\0');
        m_bytes += static_cast<char>(field);
        // The value's signature: one type.
        m_bytes += '\x01';
        m_bytes += type;
        m_bytes += '\0';
        addNumber(static_cast<quint32>(text.size()));
        m_bytes += text + '\0';
    }
    void addNumber(quint32 number)
    {
        m_bytes.resize(alignedTo(m_bytes.size(), 4), '\0');
        const quint32 little = qToLittleEndian(number);
        m_bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Reads a message header in the byte order it names; none once a read would leave it.
class HelloReplyReader {
public:
    explicit HelloReplyReader(const QByteArray& header)
        : m_header(header)
        , m_littleEndian(header.at(0) == 'l')
    {
    }

    std::optional<quint32> number(qsizetype offset) const
    {
        if (offset < 0 || offset + 4 > m_header.size())
            return std::nullopt;
        const auto* bytes = reinterpret_cast<const uchar*>(m_header.constData() + offset);
        return m_littleEndian ? qFromLittleEndian<quint32>(bytes) : qFromBigEndian<quint32>(bytes);
    }

    // The reply serial among the header fields, which end at `end`; none when it is not there or a field
    // comes before it that a bus does not send.
    std::optional<quint32> replySerial(qsizetype end) const
    {
        qsizetype offset = fixedHeaderSize;
        while (alignedTo(offset, 8) < end) {
            offset = alignedTo(offset, 8);
            // Each field's value is a variant of one basic type: the field's code, the signature, the value.
            if (offset + 4 > end || m_header.at(offset + 1) != 1)
                return std::nullopt;
            const auto field = static_cast<HelloHeaderField>(m_header.at(offset));
            const char type = m_header.at(offset + 2);
            offset += 4;
            if (field == HelloHeaderField::replySerial && type == 'u')
                return number(alignedTo(offset, 4));
            const auto next = afterValue(type, offset);
            if (!next)
                return std::nullopt;
            offset = *next;
        }
        return std::nullopt;
    }

private:
    std::optional<qsizetype> afterValue(char type, qsizetype offset) const
    {
        switch (type) {
        case 'y': return offset + 1;
        case 'n':
        case 'q': return alignedTo(offset, 2) + 2;
        case 'b':
        case 'i':
        case 'u':
        case 'h': return alignedTo(offset, 4) + 4;
        case 'x':
        case 't':
        case 'd': return alignedTo(offset, 8) + 8;
        case 's':
        case 'o': {
            const auto length = number(alignedTo(offset, 4));
            if (!length)
                return std::nullopt;
            return alignedTo(offset, 4) + 4 + *length + 1;
        }
        case 'g':
            if (offset >= m_header.size())
                return std::nullopt;
            return offset + 1 + static_cast<uchar>(m_header.at(offset)) + 1;
        default: return std::nullopt;
        }
    }

    const QByteArray& m_header;
    bool m_littleEndian;
};

}  // namespace

QByteArray DBusHelloCall::message()
{
    const QByteArray bus = QByteArrayLiteral("org.freedesktop.DBus");
    HelloFieldWriter fields;
    fields.addText(HelloHeaderField::path, 'o', QByteArrayLiteral("/org/freedesktop/DBus"));
    fields.addText(HelloHeaderField::interface, 's', bus);
    fields.addText(HelloHeaderField::member, 's', QByteArrayLiteral("Hello"));
    fields.addText(HelloHeaderField::destination, 's', bus);
    // Little-endian, a method call, no flags, version 1; no body.
    HelloFieldWriter message(QByteArray("l\x01\x00\x01", 4));
    message.addNumber(0);
    message.addNumber(helloSerial);
    message.addNumber(static_cast<quint32>(fields.bytes().size()));
    return message.bytes() + fields.bytes()
        + QByteArray(alignedTo(fields.bytes().size(), 8) - fields.bytes().size(), '\0');
}

DBusHelloCall::Answer DBusHelloCall::take(const QByteArray& received)
{
    m_unread += received;
    for (;;) {
        const auto skipped = static_cast<qsizetype>(std::min<qint64>(m_bodyLeft, m_unread.size()));
        m_unread.remove(0, skipped);
        m_bodyLeft -= skipped;
        if (m_bodyLeft > 0 || m_unread.size() < fixedHeaderSize)
            return Answer::pending;
        const HelloReplyReader reader(m_unread);
        const quint32 fieldsLength = reader.number(12).value_or(0);
        const quint32 bodyLength = reader.number(4).value_or(0);
        if ((m_unread.at(0) != 'l' && m_unread.at(0) != 'B') || m_unread.at(3) != 1
            || fieldsLength > headerFieldsLimit || bodyLength > bodyLimit)
            return Answer::broken;
        const qsizetype fieldsEnd = fixedHeaderSize + fieldsLength;
        const qsizetype headerSize = alignedTo(fieldsEnd, 8);
        if (m_unread.size() < headerSize)
            return Answer::pending;
        const auto type = static_cast<HelloMessageType>(m_unread.at(1));
        if ((type == HelloMessageType::methodReturn || type == HelloMessageType::error)
            && reader.replySerial(fieldsEnd) == helloSerial)
            return Answer::answered;
        m_unread.remove(0, headerSize);
        m_bodyLeft = bodyLength;
    }
}

}  // namespace lumaro
