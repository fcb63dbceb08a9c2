#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// The way of a saved voice memo to the cloud: the signed-in user, the connection, the background uploads and
// the foreground upload of a retry.
class SaveUploads
{
public:
    virtual ~SaveUploads() = default;

    virtual std::optional<QString> signedInUserId() const = 0;
    virtual bool isOnline() const = 0;
    // Stores the voice-memo upload job and hands it to the background transfers. May throw.
    virtual QCoro::Task<> enqueueUpload(QString noteId, QString userId, QString path, double seconds, bool isMp3) = 0;
    // Stops the note's background upload and removes its job. May throw.
    virtual QCoro::Task<> cancelUpload(QString noteId) = 0;
    // Uploads the bytes in the foreground and writes the note's columns; true when both went through.
    virtual QCoro::Task<bool> uploadNow(QByteArray bytes, QString noteId, double seconds, bool isMp3) = 0;
};

} // namespace corvella
