/*
 * Adapts the enhance service to the audio work an import run needs, turning its verdicts into text
 * and its probes into MeasuredAudio. Validating and probing run through small coroutines wrapped
 * in answerWithin, while shrinking, cancelling and deleting go straight to the service.
 */
#include "domain/imports/intake/run_services/enhance_import_audio_tools.h"

#include "domain/audio/enhance/audio_enhance_service.h"
#include "domain/imports/intake/within_time.h"

namespace corvella {

namespace {

constexpr std::chrono::seconds kValidateLimit{20};
constexpr std::chrono::seconds kProbeLimit{15};

// The silent case leaves the switch for the final return, so every path gives a text. With no
// default label, compilers can warn when a new verdict is not handled.
QString verdictText(ValidationVerdict verdict)
{
    switch (verdict) {
    case ValidationVerdict::ok:
        return QStringLiteral("ok");
    case ValidationVerdict::tooQuiet:
        return QStringLiteral("tooQuiet");
    case ValidationVerdict::silent:
        break;
    }
    return QStringLiteral("silent");
}

QCoro::Task<std::optional<QString>> validated(AudioEnhanceService *enhance, QString path)
{
    auto checking = enhance->validate(std::move(path));
    const ValidationVerdict verdict = co_await std::move(checking);
    co_return verdictText(verdict);
}

// None means there was no probe at all. A probe that lacks a sample rate still gives a result,
// with that field left empty.
QCoro::Task<std::optional<MeasuredAudio>> probed(AudioEnhanceService *enhance, QString path)
{
    auto probing = enhance->probe(std::move(path));
    const std::optional<AudioProbe> probe = co_await std::move(probing);
    if (!probe)
        co_return std::nullopt;
    co_return MeasuredAudio{probe->durationSeconds,
                            probe->sampleRateHz ? std::optional<qint64>(*probe->sampleRateHz) : std::nullopt, probe->bytes};
}

} // namespace

EnhanceImportAudioTools::EnhanceImportAudioTools(AudioEnhanceService *enhance)
    : m_enhance(enhance)
{
}

QCoro::Task<std::optional<QString>> EnhanceImportAudioTools::validate(QString path)
{
    return answerWithin(validated(m_enhance, std::move(path)), kValidateLimit);
}

QCoro::Task<std::optional<MeasuredAudio>> EnhanceImportAudioTools::probe(QString path)
{
    return answerWithin(probed(m_enhance, std::move(path)), kProbeLimit);
}

// No time limit is added here, unlike for validate and probe; the `cancelled` callback goes to the
// service with the work. The service takes `seconds` last, after the callbacks, so the order
// differs from this method's.
QCoro::Task<std::optional<QString>> EnhanceImportAudioTools::shrink(QString path, int kbps, double seconds,
                                                                    std::function<void(double)> progress,
                                                                    std::function<bool()> cancelled)
{
    return m_enhance->shrinkImportForUpload(std::move(path), kbps, std::move(progress), std::move(cancelled), seconds);
}

// Names no file or task: it cancels whatever the shared service counts as active.
void EnhanceImportAudioTools::cancelFfmpeg()
{
    m_enhance->cancelActive();
}

void EnhanceImportAudioTools::deleteFile(QString path)
{
    m_enhance->dispose(path);
}

} // namespace corvella
