/*
 * Boils the recording, transcription and import states down to one status for the live button, and
 * turns that status into a colour and localized text. No function keeps state between calls.
 * recorderBusy tells whether something is under way and liveStatus which status that is; the
 * spoken text then forms the first half of the button's label.
 */
#include "features/recording/record_flow/live_status.h"

#include "core/l10n/app_localizations.h"
#include "domain/capture/elapsed_clock.h"

#include <algorithm>

namespace corvella {

LiveStatus liveStatus(const RecordingState &recording, const TranscriptionState &transcription,
                      PanelImportStep import)
{
    const TranscriptionStep step = transcription.step;
    const bool recordingIdle = recording.status == RecordingStatus::idle;
    if (step == TranscriptionStep::error)
        return LiveStatus::attention;
    if (step == TranscriptionStep::idle && recordingIdle && import == PanelImportStep::error)
        return LiveStatus::attention;
    // The first match wins, so a completed transcription shows done even while a recording runs,
    // whereas a completed import has to wait until both are idle.
    if (step == TranscriptionStep::completed
        || (step == TranscriptionStep::idle && recordingIdle && import == PanelImportStep::completed))
        return LiveStatus::done;
    if (step != TranscriptionStep::idle)
        return LiveStatus::processing;
    // No transcription runs at this point, so an idle recorder leaves the import. With everything
    // idle the answer is processing as well, so it means something only while recorderBusy is
    // true.
    if (recordingIdle)
        return LiveStatus::processing;
    if (recording.captureStalled)
        return LiveStatus::attention;
    return recording.status == RecordingStatus::paused ? LiveStatus::paused : LiveStatus::recording;
}

std::optional<double> liveProgress(const TranscriptionState &transcription, std::optional<double> importPercent)
{
    // Once a transcription has left idle the import's estimate is ignored, even when chunkProgress
    // has no measure to give.
    if (transcription.step != TranscriptionStep::idle)
        return transcription.chunkProgress();
    if (!importPercent)
        return std::nullopt;
    // An estimate of 45 gives 0.45, and one of 130 is held at 1.0.
    return std::clamp(*importPercent / 100.0, 0.0, 1.0);
}

bool recorderBusy(const RecordingState &recording, const TranscriptionState &transcription, PanelImportStep import)
{
    // Picking a file does not count as busy. A completed or failed step does, so its result stays
    // on show until the state returns to idle.
    return recording.status != RecordingStatus::idle || transcription.step != TranscriptionStep::idle
        || (import != PanelImportStep::idle && import != PanelImportStep::picking);
}

QColor liveStatusColor(LiveStatus status)
{
    switch (status) {
    case LiveStatus::recording:
        return QColor::fromRgba(0xFFDC2626);
    case LiveStatus::paused:
        return QColor::fromRgba(0xFF2F4760);
    case LiveStatus::processing:
        return QColor::fromRgba(0xFF1A7278);
    case LiveStatus::attention:
        return QColor::fromRgba(0xFF172839);
    case LiveStatus::done:
        return QColor::fromRgba(0xFF047857);
    }
    return {};
}

QString liveStatusSpokenText(LiveStatus status, std::chrono::seconds elapsed)
{
    const QString clock = formatElapsedClock(elapsed);
    switch (status) {
    case LiveStatus::recording:
        return l10nText(QStringLiteral("Recording "), QStringLiteral("အသံဖမ်းနေသည် ")) + clock;
    case LiveStatus::paused:
        return l10nText(QStringLiteral("Paused "), QStringLiteral("ခဏရပ်ထားသည် ")) + clock;
    case LiveStatus::processing:
        return l10nText(QStringLiteral("Processing..."), QStringLiteral("လုပ်ဆောင်နေသည်..."), "record flow");
    case LiveStatus::attention:
        return l10nText(QStringLiteral("Needs attention"), QStringLiteral("ဂရုပြုရန် လိုအပ်သည်"));
    case LiveStatus::done:
        return l10nText(QStringLiteral("Note created!"), QStringLiteral("မှတ်စု ဖန်တီးပြီးပါပြီ!"), "record flow");
    }
    return {};
}

QString liveButtonLabel(LiveStatus status, std::chrono::seconds elapsed)
{
    return liveStatusSpokenText(status, elapsed) + QStringLiteral(". ")
        + l10nText(QStringLiteral("Open the recorder"), QStringLiteral("အသံဖမ်းကိရိယာကို ဖွင့်ရန်"));
}

QString recordButtonLabel()
{
    return l10nText(QStringLiteral("Record"), QStringLiteral("အသံဖမ်းရန်"), "record flow");
}

} // namespace corvella
