/*
 * Assembles a tar archive in memory and compresses it with zlib. Each entry appends a 512-byte
 * header and its padded data to one buffer and returns the builder for chaining. The end marker
 * goes only into the copy tar() returns, so entries can still be added after a build.
 */
#pragma once

#include <QByteArray>

#include <zlib.h>

#include <cstring>
#include <vector>

namespace lumaro::testing {

// Writes ustar archives entry by entry, including entries no honest packer would write.
class TarGzBuilder {
public:
    TarGzBuilder& file(const QByteArray& name, const QByteArray& data, int mode = 0644)
    {
        return entry(name, '0', data, {}, mode);
    }
    TarGzBuilder& folder(const QByteArray& name) { return entry(name, '5', {}, {}, 0755); }
    TarGzBuilder& link(const QByteArray& name, const QByteArray& target)
    {
        return entry(name, '2', {}, target, 0777);
    }

    TarGzBuilder& entry(
        const QByteArray& name, char type, const QByteArray& data, const QByteArray& link, int mode)
    {
        char header[512] = {};
        // Names are cut at 100 bytes; one of exactly 100 fills the field with no terminating null.
        std::memcpy(header, name.constData(), std::min<qsizetype>(name.size(), 100));
        std::snprintf(header + 100, 8, "%07o", mode);
        std::snprintf(header + 108, 8, "%07o", 0);
        std::snprintf(header + 116, 8, "%07o", 0);
        // Sizes are octal text: 1000 bytes are written as 00000001750.
        std::snprintf(header + 124, 12, "%011llo", static_cast<unsigned long long>(data.size()));
        std::snprintf(header + 136, 12, "%011o", 0);
        header[156] = type;
        std::memcpy(header + 157, link.constData(), std::min<qsizetype>(link.size(), 100));
        std::memcpy(header + 257, "ustar", 6);
        std::memcpy(header + 263, "00", 2);
        // The checksum counts its own field as eight spaces, so this comes after every other field
        // is filled in.
        std::memset(header + 148, ' ', 8);
        unsigned sum = 0;
        for (unsigned char c : header)
            sum += c;
        std::snprintf(header + 148, 8, "%06o", sum);
        m_tar.append(header, 512);
        m_tar.append(data);
        // Pads to a full block: 1000 bytes get 24 more, and the outer % 512 gives 0 for 1024.
        m_tar.append(QByteArray((512 - data.size() % 512) % 512, '\0'));
        return *this;
    }

    // The archive with its end marker, gzip-compressed.
    QByteArray build() const { return gzip(tar()); }
    // The same, uncompressed.
    QByteArray tar() const { return m_tar + QByteArray(1024, '\0'); }
    // Cut before the end marker, as a transfer cut off half-way would leave it.
    QByteArray buildTruncated() const { return gzip(m_tar.left(m_tar.size() / 2)); }

    static QByteArray gzip(const QByteArray& bytes)
    {
        z_stream stream {};
        // Adding 16 to the window bits makes zlib write a gzip wrapper instead of its own.
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        // Large enough for the single Z_FINISH call below to complete the stream; the 64 extra
        // bytes leave room for the larger gzip wrapper.
        std::vector<char> out(compressBound(bytes.size()) + 64);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        stream.avail_in = bytes.size();
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = out.size();
        deflate(&stream, Z_FINISH);
        const QByteArray result(out.data(), static_cast<qsizetype>(stream.total_out));
        deflateEnd(&stream);
        return result;
    }

private:
    QByteArray m_tar;
};

}  // namespace lumaro::testing
