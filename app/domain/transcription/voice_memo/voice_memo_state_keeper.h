#pragma once

#include "domain/transcription/voice_memo/voice_memo_transcribe_state.h"

#include <QtGlobal>

namespace corvella {

// The note's transcription state as its routes reach it: the notifier keeps the state and counts the runs, so
// that a route only changes the state while its run still counts.
class VoiceMemoStateKeeper
{
public:
    virtual ~VoiceMemoStateKeeper() = default;

    virtual const voice_memo_transcribe::VoiceMemoTranscribeState &state() const = 0;
    virtual void change(const voice_memo_transcribe::VoiceMemoTranscribeChanges &changes) = 0;
    // The note's transcription was cancelled (or its notifier is going) and nothing has started since.
    virtual bool cancelled() const = 0;
    // The run is over for its route: cancelled, disposed, or overtaken by a later run.
    virtual bool stopped(quint64 run) const = 0;
};

} // namespace corvella
