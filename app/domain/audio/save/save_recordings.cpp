/*
 * Runs the default emptiness check on Qt's global thread pool; an exception from it is rethrown at
 * the co_await.
 */
#include "domain/audio/save/save_recordings.h"

#include "domain/audio/save/recording_integrity.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

namespace corvella {

QCoro::Task<bool> SaveRecordings::looksEmpty(QString path)
{
    const QFuture<bool> checking = QtConcurrent::run(recordingFileLooksEmpty, path);
    co_return co_await checking;
}

} // namespace corvella
