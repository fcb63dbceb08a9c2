/*
 * Decides which status line the panel shows, once for the collapsed mini bar and once for the
 * expanded card's header. Both entry points take the panel mode first, then refine it with the
 * recording state, and the mini bar also looks at the transcription and import steps while
 * processing. The rows are plain values built afresh on each call from the arguments and localized
 * texts, so nothing is kept between calls. Within the recording mode the order of checks sets the
 * priority: a stalled microphone, then a pause, then a running take.
 */
#include "features/recording/recorder_panel/panel_status_rows.h"

#include "core/l10n/app_localizations.h"
#include "domain/capture/elapsed_clock.h"

namespace corvella {

namespace {

QString recordingText()
{
    return l10nText(QStringLiteral("Recording"), QStringLiteral("မှတ်တမ်းတင်နေသည်"), "recorder panel");
}
QString micStoppedText()
{
    return l10nText(QStringLiteral("Microphone stopped"), QStringLiteral("မိုက် ရပ်သွားပါပြီ"));
}
QString callPausedText()
{
    return l10nText(QStringLiteral("Paused for a call"), QStringLiteral("ဖုန်းခေါ်ဆိုမှုအတွက် ခဏရပ်ထားသည်"), "recorder panel");
}
QString autoPausedText()
{
    return l10nText(QStringLiteral("Auto-paused · silence"), QStringLiteral("အလိုအလျောက် ခဏရပ် · အသံမရှိ"));
}
QString pausedText()
{
    return l10nText(QStringLiteral("Paused"), QStringLiteral("ခဏရပ်ထားသည်"), "recorder panel");
}
QString tapToSeeText()
{
    return l10nText(QStringLiteral("Tap to see"), QStringLiteral("ကြည့်ရန် နှိပ်ပါ"));
}
QString needsAttentionText()
{
    return l10nText(QStringLiteral("Needs attention"), QStringLiteral("ဂရုပြုရန် လိုအပ်သည်"));
}

// The paused rows shared by the mini bar and the header; none when not paused.
std::optional<PanelStatusRow> pausedRow(const RecordingState &recording, const QString &callIcon)
{
    // The empty optional lets both callers test for a pause and fetch its row in one step, then
    // carry on with their own running row.
    if (recording.status != RecordingStatus::paused)
        return std::nullopt;
    PanelStatusRow row;
    row.tone = PanelTone::warning;
    row.icon = QStringLiteral("pause");
    // The call is tested before the silence, so a take with both flags set reads as paused for the
    // call. The icon differs by caller: the mini bar passes "pause" and the header passes "phone".
    if (recording.callPaused) {
        row.icon = callIcon;
        row.text = callPausedText();
    } else if (recording.silenceAutoPaused) {
        row.text = autoPausedText();
    } else {
        row.text = pausedText();
    }
    return row;
}

// Trailing text, dot, wave and button keep their defaults, so a busy row offers neither a close
// nor a Discard button.
PanelStatusRow busyRow(const QString &icon, const QString &text)
{
    PanelStatusRow row;
    row.icon = icon;
    row.text = text;
    row.tone = PanelTone::busy;
    return row;
}

PanelStatusRow processingMiniRow(const TranscriptionState &transcription, const PanelImport &import)
{
    // An active import is described by its own step and the transcription step is not looked at;
    // otherwise the switch below decides.
    if (import.active(transcription.step)) {
        if (import.step == PanelImportStep::validating)
            return busyRow(QStringLiteral("waveform"),
                import.statusMessage.isEmpty()
                    ? l10nText(QStringLiteral("Preparing audio…"), QStringLiteral("အသံကို ပြင်ဆင်နေသည်…"), "recorder panel")
                    : import.statusMessage);
        if (import.step == PanelImportStep::uploading)
            return busyRow(QStringLiteral("cloud-upload"),
                l10nText(QStringLiteral("Uploading audio..."), QStringLiteral("အသံကို တင်နေသည်..."), "recorder panel"));
        // Any active step other than validating and uploading ends up here, where the job status
        // picks between the two texts: "refining" gives the sparkle, anything else reads as
        // transcribing.
        const bool refining = import.refining();
        return busyRow(refining ? QStringLiteral("sparkle") : QStringLiteral("waveform"),
            refining
                ? l10nText(QStringLiteral("Refining..."), QStringLiteral("ပြင်ဆင်နေသည်..."), "recorder panel")
                : l10nText(QStringLiteral("Transcribing..."), QStringLiteral("စာသားပြောင်းနေသည်..."), "recorder panel"));
    }
    switch (transcription.step) {
    case TranscriptionStep::transcribing:
        return busyRow(QStringLiteral("waveform"),
            l10nText(QStringLiteral("Transcribing..."), QStringLiteral("စာသားပြောင်းနေသည်..."), "recorder panel"));
    case TranscriptionStep::refining:
        return busyRow(QStringLiteral("sparkle"),
            l10nText(QStringLiteral("Refining..."), QStringLiteral("ပြင်ဆင်နေသည်..."), "recorder panel"));
    // Steps without a text of their own still get a busy row, so the bar is not blank during
    // processing.
    default:
        return busyRow(QStringLiteral("waveform"),
            l10nText(QStringLiteral("Processing..."), QStringLiteral("လုပ်ဆောင်နေသည်..."), "recorder panel"));
    }
}

} // namespace

PanelStatusRow miniBarRow(PanelMode mode, const RecordingState &recording, const TranscriptionState &transcription,
                          const PanelImport &import)
{
    PanelStatusRow row;
    switch (mode) {
    case PanelMode::idle:
        return row;
    case PanelMode::recording:
        // Tested before the pause, so a take that is both stalled and paused reports the stopped
        // microphone. The elapsed clock gives way to the prompt to open the panel.
        if (recording.captureStalled) {
            row.icon = QStringLiteral("microphone-off");
            row.text = micStoppedText();
            row.trailing = tapToSeeText();
            row.tone = PanelTone::alert;
            return row;
        }
        if (std::optional<PanelStatusRow> paused = pausedRow(recording, QStringLiteral("pause"))) {
            paused->trailing = formatElapsedClock(recording.elapsed);
            return *paused;
        }
        // Dot, wave and icon hang on the same test: while the status is recording, the dot and
        // wave show and the icon is empty. In another unpaused status the microphone icon stands
        // in and both animated marks stay off.
        row.pulsingDot = recording.status == RecordingStatus::recording;
        row.icon = row.pulsingDot ? QString() : QStringLiteral("microphone");
        row.text = recordingText();
        row.tone = PanelTone::live;
        row.miniWave = recording.status == RecordingStatus::recording;
        return row;
    case PanelMode::processing:
        return processingMiniRow(transcription, import);
    case PanelMode::completed:
        row.icon = QStringLiteral("check-circle");
        row.text = l10nText(QStringLiteral("Note created!"), QStringLiteral("မှတ်စု ဖန်တီးပြီးပါပြီ!"), "recorder panel");
        row.tone = PanelTone::success;
        row.closeOrDiscard = true;
        return row;
    case PanelMode::error:
        row.icon = QStringLiteral("error");
        row.text = needsAttentionText();
        row.trailing = tapToSeeText();
        row.tone = PanelTone::alert;
        row.closeOrDiscard = true;
        return row;
    }
    // Covers a mode value outside the enumerators, which a cast from an int can produce; the row
    // is then as empty as the idle one.
    return row;
}

// For an error row this gives "Needs attention, Tap to see". A running take has no trailing text
// because the wave takes its place, so its label is just "Recording".
QString miniBarAccessibleLabel(const PanelStatusRow &row)
{
    return row.trailing.isEmpty() ? row.text : row.text + QStringLiteral(", ") + row.trailing;
}

PanelStatusRow headerRow(PanelMode mode, bool importMode, const RecordingState &recording)
{
    PanelStatusRow row;
    // In import mode the header stays empty whatever the panel mode is.
    if (importMode)
        return row;
    if (mode == PanelMode::recording) {
        // Set before the stalled check so that both the stalled and the running row below carry
        // the Discard button.
        row.closeOrDiscard = true;
        if (recording.captureStalled) {
            row.icon = QStringLiteral("microphone-off");
            row.text = micStoppedText();
            row.tone = PanelTone::alert;
            return row;
        }
        if (std::optional<PanelStatusRow> paused = pausedRow(recording, QStringLiteral("phone"))) {
            // pausedRow builds a row of its own and knows nothing of the flag set above, so it has
            // to be set again here or a paused take would lose its Discard button.
            paused->closeOrDiscard = true;
            return *paused;
        }
        row.pulsingDot = true;
        row.text = recordingText();
        row.tone = PanelTone::neutral;
        return row;
    }
    if (mode == PanelMode::processing)
        return busyRow(QStringLiteral("sparkle"),
            l10nText(QStringLiteral("Preparing your note…"), QStringLiteral("မှတ်စုကို ပြင်ဆင်နေသည်…")));
    if (mode == PanelMode::error) {
        row.icon = QStringLiteral("error");
        row.text = needsAttentionText();
        row.tone = PanelTone::alert;
    }
    // Idle and completed arrive here with the untouched row, whose empty text means no header.
    return row;
}

} // namespace corvella
