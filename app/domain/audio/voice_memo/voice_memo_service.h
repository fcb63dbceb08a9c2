#pragma once

#include "domain/audio/store/local_audio_entry.h"
#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

class BackendClient;
class LocalAudioStore;
class NotesRepository;

// How writing a voice memo's note columns went; the background uploads tell a missing note from a failure
// that may pass.
enum class VoiceMemoColumnsWrite { written, noteMissing, failed };

// The cloud side of a voice memo: where its audio lives in the bucket "audio-recordings"
// (<userId>/voice_memos/<noteId>.m4a, or .mp3), the note columns that mark it as stored and awaiting its
// transcript, a foreground upload, an imported file kept as a local voice memo, and a download of the cloud
// audio into the local audio store when this device has none.
//
// No operation throws: failures are logged under "[VoiceMemo]" and answered as false or none.
class VoiceMemoService
{
public:
    struct Dependencies
    {
        // None is owned; all must outlive the service.
        BackendClient *client = nullptr;
        NotesRepository *notes = nullptr;
        LocalAudioStore *localAudio = nullptr;
        // Puts a changed note into the one list of notes.
        std::function<void(const Note &)> replaceLocal;
        // Raises the local audio revision after the store changed.
        std::function<void()> localAudioChanged;
    };

    static constexpr const char *kBucket = "audio-recordings";

    explicit VoiceMemoService(Dependencies dependencies);

    static QString storagePathFor(const QString &userId, const QString &noteId, bool isMp3);
    static QString contentTypeFor(bool isMp3);
    // Whole seconds, halves away from zero.
    static qint64 roundedDuration(double seconds);

    // Marks the note as a stored voice memo awaiting its transcript; true when the columns were written (or,
    // offline, queued).
    QCoro::Task<bool> finalizeVoiceMemoColumns(QString noteId, QString storagePath, double durationSeconds);
    // The same, telling a note that does not exist from other failures.
    QCoro::Task<VoiceMemoColumnsWrite> writeVoiceMemoColumns(QString noteId, QString storagePath, double durationSeconds);
    // Uploads the whole recording in the foreground, replacing an object left by an earlier attempt, then
    // writes the columns. False signed out (nothing is sent) or on any failure.
    QCoro::Task<bool> markNoteAsVoiceMemo(QByteArray bytes, QString noteId, double durationSeconds, bool isMp3 = false);
    // Keeps the file as the note's local recording and marks the note awaiting its transcript, without a
    // storage path (the audio is only on this device).
    QCoro::Task<> markNoteAsVoiceMemoFromFile(QString path, QString noteId, double durationSeconds);
    // The note's local recording, downloaded from the cloud first when this device has none.
    QCoro::Task<std::optional<LocalAudioEntry>> ensureLocalAudio(QString noteId);

private:
    Dependencies m_deps;
};

extern const Provider<VoiceMemoService> voiceMemoServiceProvider;

} // namespace corvella
