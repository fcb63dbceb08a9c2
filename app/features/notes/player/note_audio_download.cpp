/*
 * Fetches a note's cloud recording in awaited steps: the row, a signed URL, the reply's status,
 * the body, then the save. begin() must come first, because the ticket it hands out is what run()
 * compares itself with after its awaits. A run that finds itself outdated returns an empty result,
 * whose default outcome is stopped. cancel() shares two things with it: the ticket counter, which
 * it raises, and m_activeClient, whose replies it aborts. Both waits on the network go through
 * ReplyWake and test the reply again after each wake.
 */
#include "features/notes/player/note_audio_download.h"

#include "coro/next_emission.h"
#include "domain/audio/store/local_audio_store.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace corvella {

namespace {

// One signal for "the reply has more to read, or ended", so that the body loop waits on one emission.
class ReplyWake : public QObject
{
    Q_OBJECT
public:
    explicit ReplyWake(QNetworkReply *reply)
    {
        // With no reply nothing is connected, so woke would not come; both loops test the reply
        // before they wait.
        if (!reply)
            return;
        connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyWake::woke);
        connect(reply, &QNetworkReply::readyRead, this, &ReplyWake::woke);
        connect(reply, &QNetworkReply::finished, this, &ReplyWake::woke);
        // A reply deleted during a wait would otherwise leave the coroutine suspended. QPointers
        // to it are already null when destroyed is emitted, so the woken loop sees that it has
        // gone.
        connect(reply, &QObject::destroyed, this, &ReplyWake::woke);
    }
signals:
    void woke();
};

// Waits until the reply's status line and headers arrived, or it ended without them.
QCoro::Task<> waitForStatus(QPointer<QNetworkReply> reply)
{
    ReplyWake wake(reply);
    // A wake may come from any of the four signals, so the conditions are tested again each time.
    // A connection that fails before any status line leaves through isFinished().
    while (reply && !reply->isFinished() && !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        auto woken = nextEmission(&wake, &ReplyWake::woke);
        co_await woken;
    }
}

} // namespace

NoteAudioDownload::NoteAudioDownload(QString noteId, NoteAudioDownloadServices services, QObject *parent)
    : QObject(parent)
    , m_noteId(std::move(noteId))
    , m_services(std::move(services))
{
}

void NoteAudioDownload::cancel()
{
    // Raised before the aborts, because abort() makes a reply emit finished and the run that this
    // wakes must already find itself stale.
    ++m_ticket;
    if (!m_activeClient)
        return;
    // Aborting is what stops the transfer at once; the run itself lets go of its client.
    const auto replies = m_activeClient->findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies)
        reply->abort();
    m_activeClient = nullptr;
}

QCoro::Task<NoteAudioDownloadResult> NoteAudioDownload::run(quint64 ticket)
{
    using Outcome = NoteAudioDownloadResult::Outcome;
    QPointer<NoteAudioDownload> self(this);
    // Copied into the coroutine, because this object may be destroyed during any of the awaits
    // below.
    const QString noteId = m_noteId;
    const NoteAudioDownloadServices services = m_services;
    auto isStale = [&] { return !self || !isCurrent(ticket); };

    // A client of this run's own: closing it aborts the transfer without touching other requests.
    auto client = std::make_unique<QNetworkAccessManager>();
    m_activeClient = client.get();
    struct LetGo
    {
        QPointer<NoteAudioDownload> owner;
        QNetworkAccessManager *client;
        ~LetGo()
        {
            // A cancelled run can end after a newer one has set its own client; the comparison
            // keeps it from clearing that one. Being declared after the client, this guard runs
            // before the client is destroyed.
            if (owner && owner->m_activeClient == client)
                owner->m_activeClient = nullptr;
        }
    } letGo{self, client.get()};

    QCoro::Task<std::optional<QJsonObject>> selecting =
        services.selectColumns(noteId, QStringLiteral("audio_storage_path, audio_duration_seconds"));
    const std::optional<QJsonObject> row = co_await std::move(selecting);
    if (isStale())
        co_return {};
    // No row, a null column and an empty path all give an empty string here, and so count as
    // missing.
    const QString path = row ? row->value(QStringLiteral("audio_storage_path")).toString() : QString();
    if (path.isEmpty())
        co_return {.outcome = Outcome::missing};
    const double durationSeconds = row->value(QStringLiteral("audio_duration_seconds")).toDouble(0);

    QCoro::Task<QUrl> signing = services.signedUrl(path, kSignedUrlSeconds);
    const QUrl signedUrl = co_await std::move(signing);
    if (isStale())
        co_return {};
    const QUrl url = services.rewrite ? services.rewrite(signedUrl) : signedUrl;

    QPointer<QNetworkReply> reply = client->get(QNetworkRequest(url));
    QCoro::Task<> heading = waitForStatus(reply);
    co_await std::move(heading);
    if (isStale())
        co_return {};
    if (!reply)
        throw std::runtime_error("the download ended without a reply");
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Returned as an outcome rather than thrown, so that the caller can tell an absent recording
    // from a failed transfer.
    if (status == 400 || status == 404)
        co_return {.outcome = Outcome::missing};
    if (status != 200) {
        // An absent status attribute converts to 0: the reply ended before any status line, and
        // only its error text says why.
        if (status == 0)
            throw std::runtime_error(reply->errorString().toStdString());
        throw std::runtime_error("status " + std::to_string(status));
    }

    QCoro::Task<std::optional<QByteArray>> reading = readBody(reply, isStale);
    const std::optional<QByteArray> body = co_await std::move(reading);
    if (!body)
        co_return {};

    if (!services.store)
        throw std::runtime_error("no local audio store");
    QCoro::Task<LocalAudioEntry> saving = services.store->save(*body, noteId, durationSeconds);
    LocalAudioEntry entry = co_await std::move(saving);
    // The recording is already stored here; a cancel during the save changes only what the caller
    // is told.
    if (isStale())
        co_return {};
    co_return {.outcome = Outcome::saved, .entry = std::move(entry)};
}

QCoro::Task<std::optional<QByteArray>> NoteAudioDownload::readBody(QPointer<QNetworkReply> reply,
                                                                    std::function<bool()> isStale)
{
    // An absent header gives 0, which turns off the reservation, the progress and the length check
    // below.
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    QByteArray body;
    if (length > 0)
        body.reserve(length);
    int lastPercent = -1;
    ReplyWake wake(reply);
    while (true) {
        // Tested before the reply itself, so that a cancelled run whose reply has gone ends
        // quietly instead of throwing.
        if (isStale()) {
            if (reply)
                reply->abort();
            co_return std::nullopt;
        }
        if (!reply)
            throw std::runtime_error("the download was closed");
        // Read before isFinished() is tested, since a finished reply can still hold unread bytes.
        if (reply->bytesAvailable() > 0) {
            body.append(reply->readAll());
            if (length >= 1) {
                // With 333 of 1000 bytes this is 33, sent as 0.33; further chunks within the same
                // percent send nothing. The clamp holds it at 100 if more arrives than was
                // announced.
                const int percent = int(std::clamp<qint64>(qint64(body.size()) * 100 / length, 0, 100));
                if (percent != lastPercent) {
                    lastPercent = percent;
                    emit progressed(percent / 100.0);
                }
            }
            continue;
        }
        if (reply->isFinished())
            break;
        auto woken = nextEmission(&wake, &ReplyWake::woke);
        co_await woken;
    }
    if (reply->error() != QNetworkReply::NoError)
        throw std::runtime_error(reply->errorString().toStdString());
    // 900 bytes of an announced 1000 must not be stored as a whole recording, even when the reply
    // reports no error.
    if (length > 0 && body.size() < length)
        throw std::runtime_error("the download was cut short");
    co_return body;
}

} // namespace corvella

#include "note_audio_download.moc"
