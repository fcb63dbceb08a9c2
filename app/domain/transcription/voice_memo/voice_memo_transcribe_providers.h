#pragma once

#include "domain/transcription/voice_memo/active_transcribe_slot.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_notifier.h"
#include "providers/provider.h"

#include <QObject>
#include <QString>

namespace corvella {

// Tells which note's transcription state changed, for views that follow many notes at once (the note cards).
class VoiceMemoTranscribeBroadcast : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void noteChanged(const QString &noteId);
};

// The slot of the one voice-memo transcription that may be started at a time.
extern const Provider<ActiveVoiceMemoTranscribeSlot> activeVoiceMemoTranscribeNoteIdProvider;
extern const Provider<VoiceMemoTranscribeBroadcast> voiceMemoTranscribeChangesProvider;
// Per note id: the note's transcription; disposed once no view watches it and no link keeps it.
extern const ProviderFamily<VoiceMemoTranscribeNotifier, QString> voiceMemoTranscribeProvider;

} // namespace corvella
