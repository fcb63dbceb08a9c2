/*
 * Derives new import states from old ones without changing the original. An AudioImportChange says
 * what differs, copyWith applies it to a copy, and withoutFile builds the change that drops a
 * chosen file.
 */
#include "core/models/audio_import_state.h"

namespace corvella {

AudioImportState AudioImportState::copyWith(const AudioImportChange &change) const
{
    AudioImportState next = *this;
    if (change.step)
        next.step = *change.step;
    // applyTo tells a field left out from one set to `cleared`: the first keeps an old
    // errorMessage, the second empties it. The step, statusMessage and canRepick have no empty
    // state, so a plain optional is enough for them. A new field needs its own line here, or
    // changes to it are lost.
    change.filePath.applyTo(next.filePath);
    change.fileName.applyTo(next.fileName);
    change.mimeType.applyTo(next.mimeType);
    change.durationSeconds.applyTo(next.durationSeconds);
    change.fileSizeBytes.applyTo(next.fileSizeBytes);
    change.jobId.applyTo(next.jobId);
    change.noteId.applyTo(next.noteId);
    change.errorMessage.applyTo(next.errorMessage);
    change.errorDetail.applyTo(next.errorDetail);
    if (change.statusMessage)
        next.statusMessage = *change.statusMessage;
    change.jobStatus.applyTo(next.jobStatus);
    change.startedAt.applyTo(next.startedAt);
    change.estimatedSeconds.applyTo(next.estimatedSeconds);
    change.completedChunks.applyTo(next.completedChunks);
    change.totalChunks.applyTo(next.totalChunks);
    change.recovery.applyTo(next.recovery);
    change.extractProgress.applyTo(next.extractProgress);
    change.sourceFileName.applyTo(next.sourceFileName);
    change.sourceBytes.applyTo(next.sourceBytes);
    change.errorHint.applyTo(next.errorHint);
    if (change.canRepick)
        next.canRepick = *change.canRepick;
    return next;
}

AudioImportChange AudioImportChange::withoutFile(AudioImportStep step)
{
    // Job fields such as jobId, startedAt and recovery are not named, so copyWith keeps them. The
    // empty statusMessage is a given value that blanks the old text. Designated initialisers must
    // follow the order of declaration.
    return {.step = step,
            .filePath = cleared,
            .fileName = cleared,
            .mimeType = cleared,
            .durationSeconds = cleared,
            .fileSizeBytes = cleared,
            .errorMessage = cleared,
            .statusMessage = QString(),
            .extractProgress = cleared,
            .sourceFileName = cleared,
            .sourceBytes = cleared,
            .errorHint = cleared,
            .canRepick = false};
}

bool AudioImportState::hasFile() const
{
    return filePath.has_value() && fileName.has_value();
}

bool AudioImportState::canTranscribe() const
{
    return hasFile() && durationSeconds && *durationSeconds > 0 && step == AudioImportStep::idle;
}

} // namespace corvella
