#pragma once

#include <QByteArray>
#include <QFuture>
#include <QPromise>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace corvella {

// A file or folder of a chunk session could not be written.
class ChunkFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes the bytes to a temporary file in the target's folder, flushes them to disk and renames the file over
// the target: a crash leaves the earlier file or the new one, never a mix. beforeReplace runs once the new bytes
// are on disk and before the rename. Throws ChunkFileError.
void writeFileWhole(const QString &target, const QByteArray &bytes, const std::function<void()> &beforeReplace = {});

// Writes the bytes over the target in place, without flushing them to disk: for a file that a program started
// right after reads, and that is written anew before every such run, so that nothing reads it after a crash.
// Throws ChunkFileError.
void writeScratchFile(const QString &target, const QByteArray &bytes);

// Makes a new folder that only the user may enter; false when the name is taken. Throws ChunkFileError when
// the folder cannot be made for another reason.
bool makeNewPrivateFolder(const QString &path);

// Reads a whole file. Throws ChunkFileError.
QByteArray readWholeFile(const QString &path);

// Reads a whole file as readWholeFile does, into room's memory as far as the file fits it (room grows when the
// file is larger; what is left over is given back). Memory whose pages were touched beforehand, on a thread that
// had time to spare, spares the read most of its cost for files of tens of MB. Throws ChunkFileError.
QByteArray readWholeFileInto(const QString &path, QByteArray room);

// Runs file work on Qt's thread pool, off the event loop. Unlike a plain QtConcurrent::run, awaiting the future
// rethrows the work's own exception rather than a wrapper that hides its text.
template<class F>
auto runOffLoop(F work) -> QFuture<std::invoke_result_t<F>>
{
    using T = std::invoke_result_t<F>;
    return QtConcurrent::run([work = std::move(work)](QPromise<T> &promise) mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
            } else {
                promise.addResult(work());
            }
        } catch (...) {
            promise.setException(std::current_exception());
        }
    });
}

} // namespace corvella
