#pragma once

#include "domain/audio/enhance/audio_checks.h"
#include "domain/audio/metrics/transcription_metrics.h"
#include "domain/transcription/jobs/transcription_job_row.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_state.h"

#include <QJsonValue>
#include <QString>

#include <QCoroTask>

#include <optional>
#include <stdexcept>

namespace corvella {

class AudioEnhanceService;

// Small pieces the voice-memo routes share.
inline const QString kVoiceMemoTag = QStringLiteral("VoiceMemo");

// Thrown inside a route to leave its work for its common ending: the run was cancelled or overtaken, or it
// already ended in a state of its own.
struct RunStopped
{
};

QJsonValue textOrNull(const std::optional<QString> &text);
// "ok", "tooQuiet" or "silent".
QString verdictName(ValidationVerdict verdict);
// The probe of a file as a metrics record keeps it; none without the service or a probe.
QCoro::Task<std::optional<MeasuredAudio>> probeOf(AudioEnhanceService *enhance, QString path);
// `ok` without the service: a check that cannot run never blocks a transcription.
QCoro::Task<ValidationVerdict> validateOf(AudioEnhanceService *enhance, QString path);
// The chunk counts a row brings; a missing count keeps the one the state has.
voice_memo_transcribe::VoiceMemoTranscribeChanges countsOf(const TranscriptionJobRow &row);
// A failure whose text goes to the log only; people read the generic text.
std::runtime_error jobError(const QString &message);
// Starts work without waiting; a failure is logged under the voice-memo tag with what it was.
void startLogged(QCoro::Task<> work, const QString &what);

} // namespace corvella
