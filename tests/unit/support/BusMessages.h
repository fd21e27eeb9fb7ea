#pragma once

#include <QByteArray>
#include <QtEndian>

#include <optional>

namespace lumaro::testing {

// What a client sends first, the credentials byte and EXTERNAL, and a bus's yes to it.
inline const QByteArray externalAuthentication = QByteArray(1, '\0') + "AUTH EXTERNAL ";
inline const QByteArray authenticationAccepted = "OK 0123456789abcdef0123456789abcdef\r\n";

enum class BusMessageType : char { methodReturn = 2, error = 3, signal = 4 };

// Lays out little-endian values at their alignments.
class BusMessageWriter {
public:
    void pad(int alignment)
    {
        while (bytes.size() % alignment != 0)
            bytes += '\0';
    }
    void number(quint32 value)
    {
        pad(4);
        const quint32 little = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
    }
    void text(const QByteArray& value)
    {
        number(static_cast<quint32>(value.size()));
        bytes += value + '\0';
    }
    // A header field's code and its value's signature, one type.
    void field(char code, char type)
    {
        pad(8);
        bytes += code;
        bytes += '\x01';
        bytes += type;
        bytes += '\0';
    }

    QByteArray bytes;
};

// A message as a bus sends it, laid out by hand: its type, addressed to the client, the serial of the call
// it answers (none for a signal) and a text as its body.
inline QByteArray busMessage(BusMessageType type, std::optional<quint32> replySerial, const QByteArray& text)
{
    BusMessageWriter body;
    body.text(text);
    // Little-endian, no flags, version 1; the fields' length is known once they are written.
    BusMessageWriter message;
    message.bytes = QByteArray("l") + static_cast<char>(type) + QByteArray("\x00\x01", 2);
    message.number(static_cast<quint32>(body.bytes.size()));
    message.number(2);
    message.number(0);
    // The destination, the reply serial and the signature: a reader steps over the fields by their types.
    message.field(6, 's');
    message.text(":1.7");
    if (replySerial) {
        message.field(5, 'u');
        message.number(*replySerial);
    }
    message.field(8, 'g');
    message.bytes += QByteArray("\x01s\x00", 3);
    const quint32 fieldsLength = qToLittleEndian(static_cast<quint32>(message.bytes.size() - 16));
    message.bytes.replace(12, 4, reinterpret_cast<const char*>(&fieldsLength), 4);
    message.pad(8);
    return message.bytes + body.bytes;
}

}  // namespace lumaro::testing
