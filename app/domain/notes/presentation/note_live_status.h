#pragma once

// What a note card follows besides the stored note while a recording is saved, uploaded and transcribed, and
// the note's to-do progress. The voice-memo save manager, the voice-memo transcription and the to-dos answer
// through this one source once they exist; until then the default answers idle for every note.

#include "providers/provider.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

enum class NoteCardSaveStep { cleaning, uploading, done, failed };

// A voice memo being saved; progress runs from 0 to 1 when it is known.
struct NoteCardSaveState
{
    NoteCardSaveStep step = NoteCardSaveStep::cleaning;
    std::optional<double> progress = {};
};

enum class VoiceMemoTranscribeStep { idle, preparing, uploading, transcribing, refining, done, error };

struct VoiceMemoTranscribeState
{
    VoiceMemoTranscribeStep step = VoiceMemoTranscribeStep::idle;
    std::optional<double> prepareProgress = {}; // 0 to 1 while preparing, when known
    std::optional<QString> errorMessage = {}; // what went wrong, for the user, once the step is error
};

struct NoteTodoProgress
{
    int done = 0;
    int total = 0;
};

class NoteLiveStatus : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~NoteLiveStatus() override;

    // None while the note is not being saved.
    virtual std::optional<NoteCardSaveState> saveState(const QString &noteId) const;
    virtual VoiceMemoTranscribeState transcribeState(const QString &noteId) const;
    // Zero of zero until the note's to-dos are loaded.
    virtual NoteTodoProgress todoProgress(const QString &noteId) const;
    // Looks for an unfinished server transcription of the note and follows it again; whether there is one to
    // follow is for the transcription to decide, so asking twice is harmless.
    virtual void attachIfOrphanJobExists(const QString &noteId);

signals:
    // One note's save, transcription or to-do progress changed. Per note, so that an upload tick repaints only
    // the card of the note being uploaded.
    void noteChanged(const QString &noteId);
};

extern const Provider<NoteLiveStatus> noteLiveStatusProvider;

} // namespace corvella
