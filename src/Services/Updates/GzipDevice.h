#pragma once

#include <QFile>
#include <QIODevice>

#include <zlib.h>

#include <vector>

namespace lumaro {

// The decompressed bytes of a gzip file, read in order: a sequential, read-only device. Damaged data ends
// the reading with an error.
class GzipDevice final : public QIODevice {
public:
    explicit GzipDevice(const QString& path);
    ~GzipDevice() override;

    GzipDevice(const GzipDevice&) = delete;
    GzipDevice& operator=(const GzipDevice&) = delete;

    // Read-only modes only.
    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile m_file;
    z_stream m_stream {};
    std::vector<char> m_input;
    bool m_inflating = false;
    bool m_ended = false;
};

}  // namespace lumaro
