/*
 * Holds the glue between the transcription routes and the services they call: converting values
 * for JSON and metrics records, turning a job row into state changes, and starting background
 * work. The audio helpers accept a missing enhance service and answer with a neutral result, so a
 * route needs no check of its own.
 */
#include "domain/transcription/voice_memo/voice_memo_transcribe_support.h"

#include "core/errors/error_helpers.h"
#include "domain/audio/enhance/audio_enhance_service.h"
#include "logging/log.h"

namespace corvella {

namespace {

// Both parameters are taken by value because they must live in the coroutine's frame while the
// work is suspended; a reference could dangle once startLogged has returned.
QCoro::Task<> logFailure(QCoro::Task<> work, QString what)
{
    try {
        co_await std::move(work);
    } catch (...) {
        // The failure ends here, since nobody awaits this task and a rethrown one would reach no
        // caller.
        logLine(kVoiceMemoTag, what + QStringLiteral(" failed: ") + safeErrorText(std::current_exception()));
    }
}

} // namespace

QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QString verdictName(ValidationVerdict verdict)
{
    switch (verdict) {
    case ValidationVerdict::ok:
        return QStringLiteral("ok");
    case ValidationVerdict::tooQuiet:
        return QStringLiteral("tooQuiet");
    case ValidationVerdict::silent:
        break;
    }
    // Placed after the switch so that the function returns a name on every path.
    return QStringLiteral("silent");
}

QCoro::Task<std::optional<MeasuredAudio>> probeOf(AudioEnhanceService *enhance, QString path)
{
    if (!enhance)
        co_return std::nullopt;
    auto probing = enhance->probe(path);
    const std::optional<AudioProbe> probe = co_await std::move(probing);
    if (!probe)
        co_return std::nullopt;
    // A probe without a sample rate still counts; only that field stays empty.
    co_return MeasuredAudio{probe->durationSeconds,
                            probe->sampleRateHz ? std::optional<qint64>(*probe->sampleRateHz) : std::nullopt, probe->bytes};
}

QCoro::Task<ValidationVerdict> validateOf(AudioEnhanceService *enhance, QString path)
{
    if (!enhance)
        co_return ValidationVerdict::ok;
    auto validating = enhance->validate(path);
    co_return co_await std::move(validating);
}

voice_memo_transcribe::VoiceMemoTranscribeChanges countsOf(const TranscriptionJobRow &row)
{
    // The counts start without producers. One is set only for a count the row has, because a
    // producer returning none would make copyWith clear the known count.
    voice_memo_transcribe::VoiceMemoTranscribeChanges counts;
    if (row.completedChunks)
        counts.completedChunks = setTo<int>(row.completedChunks);
    if (row.totalChunks)
        counts.totalChunks = setTo<int>(row.totalChunks);
    return counts;
}

std::runtime_error jobError(const QString &message)
{
    return std::runtime_error(message.toStdString());
}

void startLogged(QCoro::Task<> work, const QString &what)
{
    // The task keeps running when its handle goes.
    [[maybe_unused]] auto running = logFailure(std::move(work), what);
}

} // namespace corvella
