#pragma once

#include "domain/audio/enhance/audio_checks.h"
#include "domain/audio/metrics/transcription_metrics.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_notifier.h"

#include <QJsonValue>
#include <QString>

#include <QCoroTask>

#include <optional>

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
QDateTime nowOf(const VoiceMemoTranscribeServices &services);
// Starts work without waiting; a failure is logged under the voice-memo tag with what it was.
void startLogged(QCoro::Task<> work, const QString &what);

} // namespace corvella
