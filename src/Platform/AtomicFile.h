#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace lumaro {

// A file replaced in one step. The new bytes go to a temporary file beside it, which is flushed to the disk
// and only then renamed over the file, so the file holds either all of its old bytes or all of the new
// ones, whatever fails on the way (a full disk above all). The path itself is replaced: a link standing
// there gives way to the file and its target is never written. The file keeps the permissions of the
// regular file it replaces; a new one gets 0666 less the umask.
//
// Each step answers the system's words for its failure, or none; after a failure every later step answers
// the same, and the temporary file is gone.
class AtomicFile {
public:
    // The folder of path must exist.
    explicit AtomicFile(QString path);
    // Removes the temporary file unless committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    std::optional<QString> open();
    std::optional<QString> write(QByteArrayView bytes);
    // Removes the temporary files that writes of `path` left when their process ended between making and
    // renaming them. Only for a file that no other process writes at the time.
    static void removeLeftovers(const QString& path);

    // Flushes the temporary file to the disk and renames it over the file. The rename is the commit: a
    // folder that cannot be flushed after it only gets a warning.
    std::optional<QString> commit();

private:
    std::optional<QString> fail(int error);
    void discard();

    QString m_path;
    QByteArray m_temporaryPath;
    int m_descriptor = -1;
    std::optional<QString> m_failure;
};

// The whole file in one go, as AtomicFile writes it.
std::optional<QString> writeFileAtomically(const QString& path, QByteArrayView bytes);

}  // namespace lumaro
