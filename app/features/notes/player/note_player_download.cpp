// The download of a note's cloud copy into the local audio store: a signed URL, a GET along the backend
// route, the body collected with whole-percent progress, then the recording saved and loaded.
#include "features/notes/player/note_player_controller.h"

#include "core/errors/error_helpers.h"
#include "coro/next_emission.h"
#include "domain/audio/store/local_audio_store.h"
#include "logging/log.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>
#include <stdexcept>

namespace corvella {

namespace {

// One signal for "the reply has more to read, or ended", so that the body loop waits on one emission.
class ReplyWake : public QObject
{
    Q_OBJECT
public:
    explicit ReplyWake(QNetworkReply *reply)
    {
        // With no reply nothing can emit woke(); both loops below test the reply before they wait,
        // so neither hangs on a null one.
        if (!reply)
            return;
        connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyWake::woke);
        connect(reply, &QNetworkReply::readyRead, this, &ReplyWake::woke);
        connect(reply, &QNetworkReply::finished, this, &ReplyWake::woke);
        // A reply deleted during a wait must end that wait too; the loop then finds its QPointer
        // null.
        connect(reply, &QObject::destroyed, this, &ReplyWake::woke);
    }
signals:
    void woke();
};

// Waits until the reply's status line and headers arrived, or it ended without them.
QCoro::Task<> waitForStatus(QPointer<QNetworkReply> reply)
{
    ReplyWake wake(reply);
    // Tested again after each wake, because woke() does not say which of the four signals came.
    while (reply && !reply->isFinished() && !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        auto woken = nextEmission(&wake, &ReplyWake::woke);
        co_await woken;
    }
}

} // namespace

bool NotePlayerController::download(bool playWhenDone)
{
    // Before any test, so that a second caller joins a download already running.
    if (playWhenDone)
        m_playWhenDone = true;
    if (m_state.fetch == NotePlayerFetch::downloading || m_state.hasSource)
        return true;
    // Without a networkStatus service the network counts as online and the download is tried.
    const NetworkStatus status = m_services.networkStatus ? m_services.networkStatus() : NetworkStatus::online;
    if (status == NetworkStatus::blocked) {
        fail(NotePlayerFetchError::blocked);
        return false;
    }
    if (status == NetworkStatus::offline) {
        fail(NotePlayerFetchError::offline);
        return false;
    }
    // The number identifies this run. It is handed to stale() after each wait, so a run that has
    // been replaced or cancelled stops there.
    const quint64 generation = ++m_generation;
    // The two functions returning none clear what an earlier attempt left; leaving the fields out
    // would keep its old error on show.
    setState({.fetch = NotePlayerFetch::downloading, .fetchProgress = [] { return std::optional<double>(); },
              .fetchError = [] { return std::optional<NotePlayerFetchError>(); }});
    // Started without waiting; the claim keeps the controller alive until the download ends.
    runDownload(generation, m_keepAlive ? m_keepAlive() : ProviderClaim());
    return true;
}

// Nobody awaits this task, so it is the one place where an exception from the steps becomes a
// fetch error. The claim sits in the coroutine's own frame and so lasts through every wait.
QCoro::Task<> NotePlayerController::runDownload(quint64 generation, ProviderClaim keepAlive)
{
    QPointer<NotePlayerController> self(this);
    const QString noteId = m_noteId;
    const std::function<bool()> isOnline = m_services.isOnline;
    try {
        QCoro::Task<> steps = runDownloadSteps(generation);
        co_await std::move(steps);
    } catch (...) {
        // The pointer is tested first, since stale() reads members of a controller that may be
        // gone. A run that is no longer current fails without a word.
        if (self && !stale(generation)) {
            logLine(QStringLiteral("NotePlayer"), QStringLiteral("download failed for ") + noteId + QStringLiteral(": ")
                        + safeErrorText(std::current_exception()));
            // The connection is asked about after the failure: offline now gives the offline
            // error; online, or no isOnline service, gives failed.
            fail(!isOnline || isOnline() ? NotePlayerFetchError::failed : NotePlayerFetchError::offline);
        }
    }
    // Comes last and touches only the parameter, because giving up the claim may let the
    // controller be disposed.
    keepAlive.release();
}

// Runs one download in order and ends in one of three ways: a silent return once stale, fail()
// when there is no cloud audio, or an exception that runDownload reports. Every wait is followed
// by a stale check before members are used.
QCoro::Task<> NotePlayerController::runDownloadSteps(quint64 generation)
{
    QPointer<NotePlayerController> self(this);
    const QString noteId = m_noteId;
    // A copy, so that the service functions and what they captured outlive the controller if it is
    // deleted during a wait.
    const NotePlayerServices services = m_services;
    auto isStale = [&] { return !self || stale(generation); };

    // A client of this download's own: closing it aborts the transfer without touching other requests.
    auto client = std::make_unique<QNetworkAccessManager>();
    m_activeClient = client.get();
    struct LetGo
    {
        QPointer<NotePlayerController> owner;
        QNetworkAccessManager *client;
        ~LetGo()
        {
            // Runs on every way out, exceptions included, and before the client is deleted, as
            // letGo is declared after it. The comparison keeps a later download's client in place
            // when this run unwinds late.
            if (owner && owner->m_activeClient == client)
                owner->m_activeClient = nullptr;
        }
    } letGo{self, client.get()};

    QCoro::Task<std::optional<QJsonObject>> selecting =
        services.selectColumns(noteId, QStringLiteral("audio_storage_path, audio_duration_seconds"));
    const std::optional<QJsonObject> row = co_await std::move(selecting);
    if (isStale())
        co_return;
    // No row, a null column and an empty path all come out as an empty string and are reported as
    // missing.
    const QString path = row ? row->value(QStringLiteral("audio_storage_path")).toString() : QString();
    if (path.isEmpty()) {
        fail(NotePlayerFetchError::missing);
        co_return;
    }
    // A row without a duration gives 0, which is what save() then receives.
    const double durationSeconds = row->value(QStringLiteral("audio_duration_seconds")).toDouble(0);

    QCoro::Task<QUrl> signing = services.signedUrl(path, kSignedUrlSeconds);
    const QUrl signedUrl = co_await std::move(signing);
    if (isStale())
        co_return;
    const QUrl url = services.rewrite ? services.rewrite(signedUrl) : signedUrl;

    QPointer<QNetworkReply> reply = client->get(QNetworkRequest(url));
    QCoro::Task<> heading = waitForStatus(reply);
    co_await std::move(heading);
    // Tested before the reply itself, so that a cancellation that took the reply away ends
    // silently and not as an error.
    if (isStale())
        co_return;
    if (!reply)
        throw std::runtime_error("the download ended without a reply");
    // Becomes 0 when the reply ended without a status line; the transport's own error text is
    // thrown then.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 400 || status == 404) {
        fail(NotePlayerFetchError::missing);
        co_return;
    }
    if (status != 200) {
        if (status == 0)
            throw std::runtime_error(reply->errorString().toStdString());
        throw std::runtime_error("status " + std::to_string(status));
    }

    // Without a Content-Length this is 0: no space is reserved, no percentage is shown and the
    // length check after the loop is skipped.
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    QByteArray body;
    if (length > 0)
        body.reserve(length);
    // Starts below 0 so that a first chunk of less than one percent still reports 0.
    int lastPercent = -1;
    ReplyWake wake(reply);
    // The order matters: stale first, then reading, then the end. Data that arrives together with
    // the finish is read before isFinished() is asked, and the loop waits only when nothing is
    // left to read.
    while (true) {
        if (isStale()) {
            if (reply)
                reply->abort();
            co_return;
        }
        if (!reply)
            throw std::runtime_error("the download was closed");
        if (reply->bytesAvailable() > 0) {
            body.append(reply->readAll());
            if (length >= 1) {
                // With 1,000,000 of 3,000,000 bytes this is 33, shown as 0.33; further chunks
                // change nothing until 34. A body longer than announced stays at 100.
                const int percent = int(std::clamp<qint64>(qint64(body.size()) * 100 / length, 0, 100));
                if (percent != lastPercent) {
                    lastPercent = percent;
                    setState({.fetchProgress = [percent] { return std::optional(percent / 100.0); }});
                }
            }
            continue;
        }
        if (reply->isFinished())
            break;
        auto woken = nextEmission(&wake, &ReplyWake::woke);
        co_await woken;
    }
    // The loop ends on failed replies as well, so the error has to be checked before the body is
    // used.
    if (reply->error() != QNetworkReply::NoError)
        throw std::runtime_error(reply->errorString().toStdString());
    // Catches an ending without an error but with too few bytes, such as 900 of 1000, so that a
    // partial recording is not saved.
    if (length > 0 && body.size() < length)
        throw std::runtime_error("the download was cut short");

    if (!services.store)
        throw std::runtime_error("no local audio store");
    QCoro::Task<LocalAudioEntry> saving = services.store->save(body, noteId, durationSeconds);
    const LocalAudioEntry entry = co_await std::move(saving);
    // A run that went stale while saving leaves the stored entry in place but does not load it.
    if (isStale())
        co_return;
    QCoro::Task<bool> loading = load(entry);
    const bool loaded = co_await std::move(loading);
    if (isStale())
        co_return;
    if (services.localAudioChanged)
        services.localAudioChanged();

    // The fetch goes back to idle even when load() returned false; only playback depends on it.
    setState({.fetch = NotePlayerFetch::idle, .fetchProgress = [] { return std::optional<double>(); },
              .fetchError = [] { return std::optional<NotePlayerFetchError>(); }});
    // The flag is read now and not at the start, so that a download(true) which joined midway
    // counts. The seek goes before play() so that playback begins at the wanted position.
    if (loaded && m_playWhenDone && !m_background) {
        if (m_pendingSeek)
            seek(*m_pendingSeek);
        play();
    }
    // Cleared whether or not playback began, so that neither wish carries over to the next
    // download.
    m_pendingSeek.reset();
    m_playWhenDone = false;
}

} // namespace corvella

#include "note_player_download.moc"
