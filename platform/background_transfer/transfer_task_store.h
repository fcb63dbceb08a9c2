#pragma once

#include "background_transfer/upload_task.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <stdexcept>

namespace corvella {

class TransferStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The tasks that have not ended, in one JSON file only the user can read or write (mode 0600). Every change
// writes the whole file through a temporary file and a rename, so a crash leaves the old or the new list.
// The file is small (a few tasks), so it is read and written on the calling thread.
class TransferTaskStore
{
public:
    explicit TransferTaskStore(QString filePath);

    QString filePath() const { return m_filePath; }

    // Reads the file on first use; a missing file is an empty store, and entries that cannot be read are
    // dropped (logged). Throws TransferStoreError when the file exists but cannot be read.
    void load();
    std::optional<UploadTask> get(const QString &taskId) const;
    QList<UploadTask> all() const;
    // Throw TransferStoreError when the file cannot be written; the store in memory is left unchanged then.
    void put(const UploadTask &task);
    void remove(const QString &taskId);

private:
    void write(const QMap<QString, UploadTask> &tasks) const;

    QString m_filePath;
    bool m_loaded = false;
    QMap<QString, UploadTask> m_tasks;
};

} // namespace corvella
