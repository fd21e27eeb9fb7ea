#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <chrono>

namespace lumaro {

// A log a program writes into a named pipe that is full before it starts: the program stops at the first
// line it writes, a place in its start-up a test can name, until the test releases the log and reads it from
// then on.
class HeldLog {
public:
    HeldLog();
    ~HeldLog();
    HeldLog(const HeldLog&) = delete;
    HeldLog& operator=(const HeldLog&) = delete;

    // Whether the pipe is there, full and not yet released.
    bool isHolding() const { return m_reader >= 0 && m_filler > 0 && !m_released; }
    // Where the program writes, as its standard error.
    QString path() const;
    // Lets the program write on.
    void release();
    // What the program wrote since the release and since the last read.
    QByteArray read();
    // Waits until the program has written something or the time is up.
    void waitForOutput(std::chrono::milliseconds timeout) const;

private:
    QTemporaryDir m_directory;
    int m_reader = -1;
    // The bytes that fill the pipe, still to be read away once released.
    qsizetype m_filler = 0;
    bool m_released = false;
};

}  // namespace lumaro
