#pragma once

#include "domain/audio/store/local_audio_entry.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace corvella {

class LocalAudioStore;

// What a download of a note's cloud copy reaches: the note's row, signed URLs, the backend route and the store.
struct NoteAudioDownloadServices
{
    QPointer<LocalAudioStore> store;
    // The note's row with the given columns, none when there is no row.
    std::function<QCoro::Task<std::optional<QJsonObject>>(QString noteId, QString columns)> selectColumns;
    // A signed download URL of an object of the recordings bucket.
    std::function<QCoro::Task<QUrl>(QString path, int expiresInSeconds)> signedUrl;
    // Sends the URL along the backend route in use.
    std::function<QUrl(const QUrl &)> rewrite;
};

// How a download ended when it did not throw.
struct NoteAudioDownloadResult
{
    enum class Outcome { saved, missing, stopped };
    Outcome outcome = Outcome::stopped;
    // The stored recording, when saved.
    std::optional<LocalAudioEntry> entry;
};

// Downloads one note's cloud copy into the local audio store: the row's storage path, a signed URL, a GET
// along the backend route with its body collected in whole percents, then the recording saved.
//
// Each run holds a ticket. Cancelling raises the current one, so a run whose ticket is no longer current
// stops at its next step (ending as stopped) and aborts its transfer at once; its owner can tell from the
// same ticket whether what comes after the run still belongs to it. Failures of the network or the store
// are thrown to the caller.
class NoteAudioDownload : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSignedUrlSeconds = 900;

    NoteAudioDownload(QString noteId, NoteAudioDownloadServices services, QObject *parent = nullptr);

    // The ticket of a new run; an earlier run is no longer current.
    quint64 begin() { return ++m_ticket; }
    bool isCurrent(quint64 ticket) const { return ticket == m_ticket; }
    // Stops the current run, if any: its ticket moves on and its transfer is aborted.
    void cancel();
    quint64 ticketForTesting() const { return m_ticket; }

    QCoro::Task<NoteAudioDownloadResult> run(quint64 ticket);

signals:
    // The share of the body received, in whole percents (0 to 1), when the reply gave its length.
    void progressed(double fraction);

private:
    // The reply's body, reporting progress; none when the run stopped while reading.
    QCoro::Task<std::optional<QByteArray>> readBody(QPointer<QNetworkReply> reply, std::function<bool()> isStale);

    QString m_noteId;
    NoteAudioDownloadServices m_services;
    quint64 m_ticket = 0;
    QPointer<QNetworkAccessManager> m_activeClient;
};

} // namespace corvella
