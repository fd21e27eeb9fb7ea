/*
 * Replaces an installed tree with a downloaded one in steps that must each succeed before the
 * next: the archive is verified, unpacked into a temporary folder beside the installation, its
 * program run once, and the two trees exchanged. The installed tree stays in place until
 * exchange(), so an earlier failure or cancellation only drops the temporary folder. Where
 * canReplace() says no, keepArchive() copies the verified archive to another folder instead. All
 * of it blocks the calling thread.
 */
#include "Services/Updates/UpdateInstallation.h"

#include "Platform/AtomicFile.h"
#include "Services/Updates/Ed25519Verifier.h"
#include "Services/Updates/UpdateArchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace lumaro {

namespace {

using Outcome = UpdateInstallation::Outcome;

Outcome failed(UpdateFailure::Kind kind, const QString& detail = {})
{
    return {Outcome::Kind::failed, {}, UpdateFailure {kind, detail}};
}

// Creating, renaming or removing entries in a folder needs both write and search permission.
bool isWritableFolder(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

// Runs the unpacked program while the old one is still in place, so that a build that cannot start
// here, or is not the one the feed names, is caught before the swap.
std::optional<UpdateFailure> checkProgram(const QString& program, const UpdateFeed& feed)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("--version")});
    process.start();
    // Also false when the program could not be started at all, so that case ends as "no answer"
    // too.
    if (!process.waitForFinished(
            static_cast<int>(std::chrono::milliseconds(UpdateInstallation::programCheckTimeout).count()))) {
        process.kill();
        process.waitForFinished();
        return UpdateFailure {UpdateFailure::Kind::programCheckFailed, QStringLiteral("no answer")};
    }
    const QString printed = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // Exit code and text must both fit; the detail keeps at most 200 characters of what was
    // printed.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || printed != UpdateInstallation::versionLine(feed.version, feed.build))
        return UpdateFailure {UpdateFailure::Kind::programCheckFailed, printed.left(200)};
    return std::nullopt;
}

// Exchanges two folders in one step where the file system can, else with two renames.
bool exchange(const QString& newTree, const QString& installation)
{
    const QByteArray from = QFile::encodeName(newTree);
    const QByteArray to = QFile::encodeName(installation);
    // Atomic: the installation path names a whole tree at each moment. With the renames below
    // there is a short gap in which it names nothing.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
        return true;
    const QString aside = newTree + QStringLiteral(".previous");
    if (!QFile::rename(installation, aside))
        return false;
    if (!QFile::rename(newTree, installation)) {
        // The old tree is already out of the way here, so it goes back to its place before the
        // failure is reported.
        QFile::rename(aside, installation);
        return false;
    }
    return QFile::rename(aside, newTree);
}

Outcome keepArchive(const UpdateInstallation::Request& request)
{
    if (!QDir().mkpath(request.keepDirectory))
        return failed(UpdateFailure::Kind::installFailed, request.keepDirectory);
    const QString kept
        = QDir(request.keepDirectory)
              .filePath(
                  QStringLiteral("Lumaro-%1-%2.tar.gz").arg(request.feed.version).arg(request.feed.build));
    QFile source(request.archivePath);
    if (!source.open(QIODevice::ReadOnly))
        return failed(UpdateFailure::Kind::installFailed, source.errorString());
    AtomicFile copy(kept);
    if (auto failure = copy.open())
        return failed(UpdateFailure::Kind::installFailed, *failure);
    for (;;) {
        const QByteArray chunk = source.read(qint64 {1024} * 1024);
        // An empty chunk means the end of the file or a read error, so the error is checked first;
        // otherwise a cut-off copy would be committed.
        if (source.error() != QFileDevice::NoError)
            return failed(UpdateFailure::Kind::installFailed, source.errorString());
        if (chunk.isEmpty())
            break;
        if (auto failure = copy.write(chunk))
            return failed(UpdateFailure::Kind::installFailed, *failure);
    }
    if (auto failure = copy.commit())
        return failed(UpdateFailure::Kind::installFailed, *failure);
    return {Outcome::Kind::archiveKept, kept, std::nullopt};
}

}  // namespace

QString UpdateInstallation::versionLine(const QString& version, qint64 build)
{
    return QStringLiteral("Lumaro %1 (%2)").arg(version).arg(build);
}

std::optional<UpdateFailure> UpdateInstallation::verifyArchive(
    const QString& archivePath, const UpdateFeed& feed, const QByteArray& publicKey)
{
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return UpdateFailure {UpdateFailure::Kind::damagedArchive, file.errorString()};
    // Compared before reading, so a file of the wrong size is not loaded into memory; the second
    // comparison catches a short read.
    if (file.size() != feed.archiveLength)
        return UpdateFailure {UpdateFailure::Kind::damagedArchive, QStringLiteral("length")};
    const QByteArray bytes = file.readAll();
    if (bytes.size() != feed.archiveLength)
        return UpdateFailure {UpdateFailure::Kind::damagedArchive, QStringLiteral("length")};
    if (QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) != feed.archiveSha256)
        return UpdateFailure {UpdateFailure::Kind::damagedArchive, QStringLiteral("SHA-256")};
    if (!Ed25519Verifier::verify(publicKey, bytes, feed.archiveSignature))
        return UpdateFailure {UpdateFailure::Kind::damagedArchive, QStringLiteral("signature")};
    return std::nullopt;
}

bool UpdateInstallation::canReplace(const QString& installationDirectory)
{
    const QFileInfo installation(installationDirectory);
    // A symbolic link is refused because the renames would move the link and not the tree behind
    // it. The parent must be writable as well: the temporary folder is made there and the swap
    // changes its entries.
    return installation.isDir() && !installation.isSymLink()
        && QFileInfo::exists(installationDirectory + u'/' + QLatin1String(markerFileName))
        && isWritableFolder(installationDirectory) && isWritableFolder(installation.absolutePath());
}

UpdateInstallation::Outcome UpdateInstallation::install(const Request& request, const std::stop_token& stop)
{
    if (auto failure = verifyArchive(request.archivePath, request.feed, request.publicKey))
        return {Outcome::Kind::failed, {}, failure};
    if (stop.stop_requested())
        return failed(UpdateFailure::Kind::installFailed, QStringLiteral("cancelled"));
    // Decided only after verification, so a kept archive has passed the same checks as an
    // installed one.
    if (!canReplace(request.installationDirectory))
        return keepArchive(request);

    // Unpacked beside the installation, so the swap is a rename within one file system.
    const QFileInfo installation(request.installationDirectory);
    // Removed by its destructor on each way out of this method, with whatever it then holds.
    QTemporaryDir staging(installation.absolutePath() + QStringLiteral("/.lumaro-update-XXXXXX"));
    if (!staging.isValid())
        return failed(UpdateFailure::Kind::installFailed, staging.errorString());
    if (auto failure = UpdateArchive::extract(request.archivePath, staging.path(), stop))
        return {Outcome::Kind::failed, {}, failure};
    const QString tree = UpdateArchive::treeRoot(staging.path());
    const QString program = tree + QStringLiteral("/bin/") + request.programName;
    // The new tree needs the marker too, or canReplace() would refuse the next update.
    if (!QFileInfo(program).isExecutable() || QFileInfo(program).isSymLink()
        || !QFileInfo::exists(tree + u'/' + QLatin1String(markerFileName)))
        return failed(UpdateFailure::Kind::notAnInstallation, tree);
    if (auto failure = checkProgram(program, request.feed))
        return {Outcome::Kind::failed, {}, failure};
    // The last point at which a stop request counts; the exchange is not interrupted.
    if (stop.stop_requested())
        return failed(UpdateFailure::Kind::installFailed, QStringLiteral("cancelled"));
    if (!exchange(tree, request.installationDirectory))
        return failed(UpdateFailure::Kind::installFailed, QString::fromLocal8Bit(std::strerror(errno)));
    // The staging folder now holds the previous tree and goes with it.
    return {Outcome::Kind::installed,
        request.installationDirectory + QStringLiteral("/bin/") + request.programName, std::nullopt};
}

}  // namespace lumaro
