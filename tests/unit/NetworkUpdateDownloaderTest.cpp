/*
 * Runs NetworkUpdateDownloader against local files and a small HTTP server on this machine, and
 * checks both what arrives and how a failure is named. The transfer helper turns the asynchronous
 * download into a blocking call by spinning an event loop until the completion comes, and
 * failureOf reduces its result to a failure kind. TestServer provides the answers a file cannot
 * give: a false length, a broken connection or silence. The last test works without the helper
 * because there no completion may come.
 */
#include "Services/Updates/NetworkUpdateDownloader.h"
#include "fakes/FileSizeLimit.h"
#include "fakes/TestFiles.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lumaro;
using namespace std::chrono_literals;
using lumaro::testing::FileSizeLimit;
using lumaro::testing::putFile;

namespace {

// Runs one transfer to its end (or gives up after a generous bound, which fails the test).
std::optional<std::variant<QByteArray, UpdateFailure>> transfer(NetworkUpdateDownloader& downloader,
    const QUrl& url, UpdateDownloading::Limits limits, const QString& destination = {})
{
    // Stays empty if the guard ends the loop first, which lets callers tell a transfer that never
    // completed from one that failed.
    std::optional<std::variant<QByteArray, UpdateFailure>> result;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(20s);
    // The handle has to stay alive until the loop ends, because dropping it cancels the transfer.
    // The completion writes to locals of this function by reference, which is sound only while the
    // function waits.
    auto handle = downloader.download(url, limits, destination, {}, [&](auto outcome) {
        result = std::move(outcome);
        loop.quit();
    });
    loop.exec();
    return result;
}

UpdateFailure::Kind failureOf(const std::optional<std::variant<QByteArray, UpdateFailure>>& result)
{
    // Both a success and a transfer without an outcome give -1, so neither is mistaken for a named
    // failure.
    const auto* failure = result ? std::get_if<UpdateFailure>(&*result) : nullptr;
    return failure ? failure->kind : static_cast<UpdateFailure::Kind>(-1);
}

// A local HTTP server that answers every request as the test says: a response to send, and whether to
// close the connection after it.
class TestServer {
public:
    TestServer(QByteArray response, bool closeAfterwards)
    {
        // No port is given, so the system picks a free one; url reads it back, which lets several
        // servers run side by side.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this, response, closeAfterwards] {
            QTcpSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, response, closeAfterwards] {
                socket->readAll();
                // The request is not parsed; whatever arrives sets off the same response. An empty
                // response writes nothing, so together with an open connection it makes a server
                // that never answers.
                socket->write(response);
                if (closeAfterwards)
                    socket->disconnectFromHost();
            });
        });
    }
    QUrl url() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/feed.json").arg(server.serverPort()));
    }

    QTcpServer server;
};

}  // namespace

TEST(NetworkUpdateDownloaderTest, FetchesIntoMemoryOrIntoAFile)
{
    QTemporaryDir directory;
    QFile source(directory.filePath(QStringLiteral("feed.json")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("{\"version\": \"1.0\"}");
    source.close();
    NetworkUpdateDownloader downloader;

    const auto inMemory = transfer(downloader, QUrl::fromLocalFile(source.fileName()), {1024, 10s});
    ASSERT_TRUE(inMemory && std::holds_alternative<QByteArray>(*inMemory));
    EXPECT_EQ(std::get<QByteArray>(*inMemory), "{\"version\": \"1.0\"}");

    const QString copy = directory.filePath(QStringLiteral("copy"));
    // With a destination the bytes go to the file, yet success is still reported as a QByteArray,
    // so the content is checked by reading the copy.
    const auto toFile = transfer(downloader, QUrl::fromLocalFile(source.fileName()), {1024, 10s}, copy);
    ASSERT_TRUE(toFile && std::holds_alternative<QByteArray>(*toFile));
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "{\"version\": \"1.0\"}");
}

TEST(NetworkUpdateDownloaderTest, RefusesWhatIsTooLargeMissingCutOffOrNeverAnswered)
{
    QTemporaryDir directory;
    QFile big(directory.filePath(QStringLiteral("big")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(5000, 'x'));
    big.close();
    NetworkUpdateDownloader downloader;

    // The file has 5000 bytes against a limit of 4096.
    EXPECT_EQ(failureOf(transfer(downloader, QUrl::fromLocalFile(big.fileName()), {4096, 10s})),
        UpdateFailure::Kind::tooLarge);
    EXPECT_EQ(failureOf(transfer(
                  downloader, QUrl::fromLocalFile(directory.filePath(QStringLiteral("none"))), {4096, 10s})),
        UpdateFailure::Kind::downloadFailed);

    // Only three bytes are sent and the connection stays open, so the refusal has to come from the
    // announced 100000 bytes; waiting for the body would end in the time limit instead.
    TestServer announcesTooMuch("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nabc", false);
    EXPECT_EQ(
        failureOf(transfer(downloader, announcesTooMuch.url(), {4096, 10s})), UpdateFailure::Kind::tooLarge);

    // The connection closes long before the announced 1000 bytes have come, and the partial body
    // must not pass as a complete download.
    TestServer cutOff("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nonly a part", true);
    EXPECT_EQ(
        failureOf(transfer(downloader, cutOff.url(), {4096, 10s})), UpdateFailure::Kind::downloadFailed);

    TestServer silent({}, false);
    EXPECT_EQ(failureOf(transfer(downloader, silent.url(), {4096, 200ms})), UpdateFailure::Kind::timedOut);
}

TEST(NetworkUpdateDownloaderTest, AFileThatCannotBeWrittenWholeFailsTheDownloadAndIsNotLeftBehind)
{
    QTemporaryDir directory;
    const QString source = directory.filePath(QStringLiteral("update.tar.gz"));
    ASSERT_TRUE(putFile(source, QByteArray(5000, 'x')));
    NetworkUpdateDownloader downloader;

    const QString destination = directory.filePath(QStringLiteral("download"));
    // Set only after the 5000-byte source has been written, as that is itself above 1024 bytes.
    // The download limit of 8192 lets the source through, so the failure comes from writing the
    // destination and not from its size.
    const FileSizeLimit full(1024);
    EXPECT_EQ(failureOf(transfer(downloader, QUrl::fromLocalFile(source), {8192, 10s}, destination)),
        UpdateFailure::Kind::installFailed);
    // Hidden entries are listed too, so a partial file left under a temporary dotted name would
    // also be noticed.
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("update.tar.gz")});
}

TEST(NetworkUpdateDownloaderTest, DroppingTheHandleCancelsWithoutACompletion)
{
    TestServer silent({}, false);
    NetworkUpdateDownloader downloader;
    bool completed = false;
    auto handle = downloader.download(silent.url(), {4096, 100ms}, {}, {}, [&](auto) { completed = true; });
    handle.reset();
    QEventLoop loop;
    // Waits 300 ms, well past the transfer's own limit of 100 ms, so a timeout still running after
    // the handle was dropped would have reported by then.
    QTimer::singleShot(300ms, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(completed);
}
