/*
 * Moves a voice memo's audio between this device, the storage bucket and the note's columns. The
 * foreground upload clears the old object, uploads the new one and only then writes the columns,
 * so they never point at an upload that failed. The import path saves to the local store first and
 * marks the note afterwards, while ensureLocalAudio goes the other way, from the path in the
 * note's row back to the local store. After a successful change the two optional callbacks tell
 * the rest of the app; the provider at the end supplies them.
 */
#include "domain/audio/voice_memo/voice_memo_service.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/sync/pending_text_notes.h"
#include "domain/audio/store/local_audio_providers.h"
#include "domain/audio/store/local_audio_store.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_providers.h"
#include "logging/log.h"

#include <QFile>
#include <QJsonObject>
#include <QtConcurrent>

#include <QCoroFuture>

#include <cmath>
#include <stdexcept>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("VoiceMemo");

// Runs on a pool thread; the exception is carried by the future and rethrown where
// markNoteAsVoiceMemoFromFile awaits it.
QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the file: " + file.errorString().toStdString());
    return file.readAll();
}

std::runtime_error noteNotFound(const QString &noteId)
{
    return std::runtime_error(QStringLiteral("note %1 not found").arg(noteId).toStdString());
}

} // namespace

VoiceMemoService::VoiceMemoService(Dependencies dependencies)
    : m_deps(std::move(dependencies))
{
}

// The name depends only on the ids and the format, so a second attempt for the same note meets the
// object of the first: user "u1" and note "n1" give "u1/voice_memos/n1.m4a" each time.
QString VoiceMemoService::storagePathFor(const QString &userId, const QString &noteId, bool isMp3)
{
    return userId + QStringLiteral("/voice_memos/") + noteId + (isMp3 ? QStringLiteral(".mp3") : QStringLiteral(".m4a"));
}

QString VoiceMemoService::contentTypeFor(bool isMp3)
{
    return isMp3 ? QStringLiteral("audio/mpeg") : QStringLiteral("audio/mp4");
}

// 12.4 becomes 12 and 12.5 becomes 13, so the column holds an integer.
qint64 VoiceMemoService::roundedDuration(double seconds)
{
    // std::llround rounds halves away from zero.
    return std::llround(seconds);
}

// Folds noteMissing and failed into one false, for callers that need only a yes or no.
QCoro::Task<bool> VoiceMemoService::finalizeVoiceMemoColumns(QString noteId, QString storagePath, double durationSeconds)
{
    auto writing = writeVoiceMemoColumns(std::move(noteId), std::move(storagePath), durationSeconds);
    co_return co_await std::move(writing) == VoiceMemoColumnsWrite::written;
}

QCoro::Task<VoiceMemoColumnsWrite> VoiceMemoService::writeVoiceMemoColumns(QString noteId, QString storagePath,
                                                                           double durationSeconds)
{
    try {
        // Status, path and duration go out in a single update, so the note is not marked as
        // awaiting its transcript without the path to its audio.
        const QJsonObject columns{{"transcription_status", "awaiting"},
                                  {"audio_storage_path", storagePath},
                                  {"audio_duration_seconds", roundedDuration(durationSeconds)}};
        auto updating = m_deps.notes->updateColumns(noteId, columns);
        const std::optional<Note> note = co_await std::move(updating);
        // An empty answer is reported apart from an exception: it ends as noteMissing, whereas
        // anything thrown ends as failed.
        if (!note) {
            logLine(kTag, QStringLiteral("finalize columns failed for %1: %2")
                              .arg(noteId, safeErrorText(noteNotFound(noteId))));
            co_return VoiceMemoColumnsWrite::noteMissing;
        }
        if (m_deps.replaceLocal)
            m_deps.replaceLocal(*note);
        co_return VoiceMemoColumnsWrite::written;
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("finalize columns failed for %1: %2").arg(noteId, safeErrorText(error)));
        co_return VoiceMemoColumnsWrite::failed;
    }
}

QCoro::Task<bool> VoiceMemoService::markNoteAsVoiceMemo(QByteArray bytes, QString noteId, double durationSeconds, bool isMp3)
{
    // Read for the last time when the path is built, before the first co_await, so a sign-out
    // during the upload does not change whose folder is used.
    const std::optional<Session> &session = m_deps.client->auth().currentSession();
    if (!session)
        co_return false;
    // The id names the object; only UUID text keeps it to the one object meant.
    if (!isUuidToken(noteId)) {
        logLine(kTag, QStringLiteral("refused a note id that is not a UUID"));
        co_return false;
    }
    const QString path = storagePathFor(session->user.id, noteId, isMp3);
    const StorageBucket bucket = m_deps.client->storage().from(QString::fromLatin1(kBucket));
    // The upload never overwrites, so an object an earlier attempt left would block it.
    try {
        // A failed removal is ignored on purpose. If an object really is still there, the upload
        // below fails and that error is logged.
        auto removing = bucket.remove({path});
        co_await std::move(removing);
    } catch (const std::exception &) {
    }
    try {
        FileOptions options;
        options.contentType = contentTypeFor(isMp3);
        options.cacheControl = QStringLiteral("3600");
        options.upsert = false;
        auto uploading = bucket.upload(path, std::move(bytes), options);
        co_await std::move(uploading);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("cloud persist failed for %1: %2").arg(noteId, safeErrorText(error)));
        co_return false;
    }
    // Reached only once the upload has succeeded. If the columns then fail, the object stays in
    // the bucket, and the next attempt with the same format removes it first.
    auto finalizing = finalizeVoiceMemoColumns(noteId, path, durationSeconds);
    co_return co_await std::move(finalizing);
}

QCoro::Task<> VoiceMemoService::markNoteAsVoiceMemoFromFile(QString path, QString noteId, double durationSeconds)
{
    try {
        // Reading on a pool thread keeps a large file from blocking the event loop. The lambda
        // holds its own copy of the path.
        const QFuture<QByteArray> reading = QtConcurrent::run([path] { return readWholeFile(path); });
        QByteArray bytes = co_await reading;
        auto saving = m_deps.localAudio->save(std::move(bytes), noteId, durationSeconds);
        co_await std::move(saving);
        if (m_deps.localAudioChanged)
            m_deps.localAudioChanged();
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("file persist failed for %1: %2").arg(noteId, safeErrorText(error)));
        co_return;
    }
    // Separate from the block above so that the order holds: a note is marked only after its audio
    // is saved, and a failure here leaves the saved recording in place.
    try {
        // With no audio_storage_path written here, ensureLocalAudio has nothing to download for
        // this note on a device that lacks the recording, unless a path is stored some other way.
        const QJsonObject columns{{"transcription_status", "awaiting"},
                                  {"audio_duration_seconds", roundedDuration(durationSeconds)}};
        auto updating = m_deps.notes->updateColumns(noteId, columns);
        const std::optional<Note> note = co_await std::move(updating);
        // Thrown into the catch just below, so a missing note and a failed update end in the same
        // log line.
        if (!note)
            throw noteNotFound(noteId);
        if (m_deps.replaceLocal)
            m_deps.replaceLocal(*note);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("file persist failed for %1: %2").arg(noteId, safeErrorText(error)));
    }
}

QCoro::Task<std::optional<LocalAudioEntry>> VoiceMemoService::ensureLocalAudio(QString noteId)
{
    // A local recording wins outright: neither the note's row nor the bucket is asked.
    auto looking = m_deps.localAudio->get(noteId);
    if (std::optional<LocalAudioEntry> local = co_await std::move(looking))
        co_return local;
    try {
        // The stored path is used rather than one rebuilt with storagePathFor, since the note id
        // alone does not tell .mp3 from .m4a.
        auto selecting = m_deps.notes->selectColumns(noteId, QStringLiteral("audio_storage_path, audio_duration_seconds"));
        const std::optional<QJsonObject> row = co_await std::move(selecting);
        // A missing row, a null column and empty text all end as an empty path, answered as none
        // without a log line, because a memo with no cloud copy is not an error.
        const QString path = row ? row->value("audio_storage_path").toString() : QString();
        if (path.isEmpty())
            co_return std::nullopt;
        auto downloading = m_deps.client->storage().from(QString::fromLatin1(kBucket)).download(path);
        QByteArray bytes = co_await std::move(downloading);
        // The row is certainly present here, since a non-empty path came from it. A null duration
        // is saved as 0.
        const double duration = row->value("audio_duration_seconds").toDouble(0);
        auto saving = m_deps.localAudio->save(std::move(bytes), noteId, duration);
        const LocalAudioEntry entry = co_await std::move(saving);
        if (m_deps.localAudioChanged)
            m_deps.localAudioChanged();
        co_return entry;
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("cloud download failed for %1: %2").arg(noteId, safeErrorText(error)));
        co_return std::nullopt;
    }
}

// The notifier and the counter are held through QPointer, which turns null when its object is
// destroyed, so an operation that finishes late skips the callback instead of reaching a dead
// object.
const Provider<VoiceMemoService> voiceMemoServiceProvider{"voiceMemoServiceProvider", [](ProviderScope &scope) {
    VoiceMemoService::Dependencies deps;
    deps.client = &scope.read(supabaseClientProvider);
    deps.notes = &scope.read(notesRepositoryProvider);
    deps.localAudio = &scope.read(localAudioStoreProvider);
    NotesNotifier *notes = &scope.read(notesProvider);
    deps.replaceLocal = [notes = QPointer<NotesNotifier>(notes)](const Note &note) {
        if (notes)
            notes->edits().replaceLocal(note);
    };
    RequestCounter *revision = &scope.read(localAudioRevisionProvider);
    deps.localAudioChanged = [revision = QPointer<RequestCounter>(revision)] {
        if (revision)
            revision->bump();
    };
    return std::make_unique<VoiceMemoService>(std::move(deps));
}};

} // namespace corvella
