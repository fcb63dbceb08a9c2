/*
 * Writes files and makes folders, turning a failed step into a ChunkFileError that carries the
 * system's reason. One writer replaces its target through a temporary file; the other truncates it
 * in place, so a failure there can leave it partly written.
 */
#include "domain/audio/chunks/chunk_files.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace corvella {

namespace {

[[noreturn]] void fail(const QString &what, const QString &detail)
{
    throw ChunkFileError((what + QStringLiteral(": ") + detail).toStdString());
}

} // namespace

void writeFileWhole(const QString &target, const QByteArray &bytes, const std::function<void()> &beforeReplace)
{
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("cannot create"), file.errorString());
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        fail(QStringLiteral("cannot write"), file.errorString());
    }
    // If the hook throws, the QSaveFile is destroyed uncommitted and the target stays as it was.
    if (beforeReplace) {
        beforeReplace();
    }
    // commit() syncs the temporary file to disk before renaming it over the target.
    if (!file.commit()) {
        fail(QStringLiteral("cannot replace"), file.errorString());
    }
}

void writeScratchFile(const QString &target, const QByteArray &bytes)
{
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(QStringLiteral("cannot create"), file.errorString());
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        fail(QStringLiteral("cannot write"), file.errorString());
    }
    file.close();
    // close() returns nothing, so an error it meets shows only here.
    if (file.error() != QFileDevice::NoError) {
        fail(QStringLiteral("cannot write"), file.errorString());
    }
}

bool makeNewPrivateFolder(const QString &path)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0) {
        return true;
    }
    // A plain file of that name gives EEXIST too, so false does not prove that a folder is there.
    if (errno == EEXIST) {
        return false;
    }
    fail(QStringLiteral("cannot create folder"), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace corvella
