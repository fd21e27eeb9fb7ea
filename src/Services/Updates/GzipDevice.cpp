/*
 * Inflates a gzip file on demand: a read pulls compressed chunks from the file into m_input and
 * lets zlib write straight into the caller's buffer. The zlib state and any unused input stay in
 * m_stream between reads, so each read goes on where the last one stopped. m_inflating tells
 * whether there is zlib state to free.
 */
#include "Services/Updates/GzipDevice.h"

#include <algorithm>
#include <limits>

namespace lumaro {

namespace {

constexpr std::size_t inputChunk = std::size_t {64} * 1024;

}  // namespace

GzipDevice::GzipDevice(const QString& path)
    : m_file(path)
    , m_input(inputChunk)
{
}

GzipDevice::~GzipDevice()
{
    GzipDevice::close();
}

bool GzipDevice::open(OpenMode mode)
{
    if ((mode & WriteOnly) || !m_file.open(QIODevice::ReadOnly)) {
        setErrorString(m_file.errorString());
        return false;
    }
    // 16 + the window size: gzip framing.
    m_inflating = inflateInit2(&m_stream, 16 + MAX_WBITS) == Z_OK;
    if (!m_inflating) {
        m_file.close();
        setErrorString(QStringLiteral("cannot start decompressing"));
        return false;
    }
    m_ended = false;
    // The base class opens last, so a failure above leaves the device closed.
    return QIODevice::open(mode);
}

void GzipDevice::close()
{
    // The flag keeps inflateEnd to one call per open, so the destructor may close again.
    if (m_inflating)
        inflateEnd(&m_stream);
    m_inflating = false;
    m_file.close();
    QIODevice::close();
}

qint64 GzipDevice::readData(char* data, qint64 maxSize)
{
    if (maxSize == 0)
        return 0;
    if (m_ended || !m_inflating)
        return -1;
    // Decompresses until at least one byte came out, the data ended or it turned out damaged.
    m_stream.next_out = reinterpret_cast<Bytef*>(data);
    m_stream.avail_out = static_cast<uInt>(std::min<qint64>(maxSize, std::numeric_limits<uInt>::max()));
    const uInt wanted = m_stream.avail_out;
    // zlib can use up input without any output, for example on the gzip header, hence the loop.
    while (m_stream.avail_out == wanted) {
        if (m_stream.avail_in == 0) {
            const qint64 got = m_file.read(m_input.data(), qint64(m_input.size()));
            if (got <= 0) {
                setErrorString(QStringLiteral("the compressed data ends early"));
                return -1;
            }
            m_stream.next_in = reinterpret_cast<Bytef*>(m_input.data());
            m_stream.avail_in = static_cast<uInt>(got);
        }
        const int result = inflate(&m_stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            m_ended = true;
            break;
        }
        if (result != Z_OK) {
            setErrorString(QStringLiteral("the compressed data is damaged"));
            return -1;
        }
    }
    const qint64 produced = wanted - m_stream.avail_out;
    // Bytes made before the end are handed out first; the next read then returns -1 through
    // m_ended.
    return produced > 0 ? produced : -1;
}

}  // namespace lumaro
