#pragma once

#include <QCoroTask>
#include <QString>

#include <exception>

namespace corvella {

// The upload of the file to storage, and the storage object an upload leaves. Every call may throw unless it
// says otherwise.
class ImportFileUploads
{
public:
    virtual ~ImportFileUploads() = default;

    // True when the file landed at the storage path.
    virtual QCoro::Task<bool> upload(QString path, QString mimeType, QString storagePath, QString taskId) = 0;
    // The recorded failure of a failed upload; none when there is none.
    virtual std::exception_ptr takeUploadFailure(QString taskId) = 0;
    virtual void cancelUpload(QString taskId) = 0;
    virtual QCoro::Task<void> removeObject(QString storagePath) = 0;
};

} // namespace corvella
