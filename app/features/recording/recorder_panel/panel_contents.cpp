/*
 * Works out what the recorder panel shows while audio is processed and when something fails: step
 * names, progress, detail line, error text and buttons. panelImportOf takes a snapshot of the
 * import source, and processingContent and errorContent combine it with the transcription state.
 * Both first ask PanelImport::active which of the two is in charge, then fill in the import's
 * values or the transcription's. No result is kept, so the content has to be built anew when the
 * state, the time or the message counter changes.
 */
#include "features/recording/recorder_panel/panel_contents.h"

#include "core/l10n/app_localizations.h"
#include "core/services/app_config_service.h"
#include "features/recording/panel/recorder_import_source.h"
#include "providers/provider_scope.h"

#include <QPointer>

#include <algorithm>

namespace corvella {

namespace {

// Below this length a held recording can be discarded at once with a red button: 29.9 seconds
// qualifies, 30 does not.
constexpr double kRedDiscardUnderSeconds = 30.0;

// Shown in turn by processingStatusMessage, so the order here is the order on screen. The list
// must not be empty, as its size is used as a divisor; the same holds for refiningMessages.
QStringList transcribingMessages()
{
    return { l10nText(QStringLiteral("Listening carefully…"), QStringLiteral("သေချာ နားထောင်နေသည်…"), "recorder panel"),
        l10nText(QStringLiteral("Picking up every word…"), QStringLiteral("စကားလုံးတိုင်းကို ဖမ်းယူနေသည်…")),
        l10nText(QStringLiteral("Capturing your thoughts…"), QStringLiteral("သင့်အတွေးများကို မှတ်သားနေသည်…")),
        l10nText(QStringLiteral("Processing speech…"), QStringLiteral("စကားသံကို လုပ်ဆောင်နေသည်…")) };
}

QStringList refiningMessages()
{
    return { l10nText(QStringLiteral("Structuring your thoughts…"), QStringLiteral("သင့်အတွေးများကို စီစဉ်နေသည်…"),
                 "recorder panel"),
        l10nText(QStringLiteral("Polishing the language…"), QStringLiteral("ဘာသာစကားကို ချောမွေ့အောင် လုပ်နေသည်…"),
            "recorder panel"),
        l10nText(QStringLiteral("Applying your style…"), QStringLiteral("သင့်ပုံစံကို အသုံးပြုနေသည်…"), "recorder panel"),
        l10nText(QStringLiteral("Almost there…"), QStringLiteral("ပြီးခါနီးပါပြီ…"), "recorder panel"),
        l10nText(
            QStringLiteral("Adding the finishing touches…"), QStringLiteral("နောက်ဆုံး အချောသတ်နေသည်…"), "recorder panel") };
}

bool atLeastSummaryLength(const PanelImport &import, int summaryMinSeconds)
{
    // An unknown duration counts as 0 and so stays below any positive minimum. With a minimum of
    // 300, 299 is too short and 300 is long enough.
    return import.durationSeconds.value_or(0) >= summaryMinSeconds;
}

} // namespace

// A transcription that has left idle takes over the panel, whatever the import is doing. Completed
// and failed imports still count as active, so that their result can be shown; idle and picking do
// not.
bool PanelImport::active(TranscriptionStep transcription) const
{
    if (transcription != TranscriptionStep::idle)
        return false;
    switch (step) {
    case PanelImportStep::validating:
    case PanelImportStep::uploading:
    case PanelImportStep::processing:
    case PanelImportStep::completed:
    case PanelImportStep::error:
        return true;
    default:
        return false;
    }
}

// The checks go by priority: upload and validation have their own lines, refining comes before the
// part count, and the part count before the plain text. A message from the import itself is used
// only while validating.
QString importDetailLine(const PanelImport &import, bool refining, int summaryMinSeconds)
{
    if (import.step == PanelImportStep::uploading)
        return l10nText(QStringLiteral("Uploading audio..."), QStringLiteral("အသံကို တင်နေသည်..."), "recorder panel");
    if (import.step == PanelImportStep::validating)
        return import.statusMessage.isEmpty()
            ? l10nText(QStringLiteral("Preparing audio…"), QStringLiteral("အသံကို ပြင်ဆင်နေသည်…"), "recorder panel")
            : import.statusMessage;
    if (refining)
        return atLeastSummaryLength(import, summaryMinSeconds)
            ? l10nText(QStringLiteral("Summarizing…"), QStringLiteral("အနှစ်ချုပ်နေသည်…"), "recorder panel")
            : l10nText(QStringLiteral("Polishing your note..."), QStringLiteral("မှတ်စုကို ချောမွေ့အောင် လုပ်နေသည်..."),
                "recorder panel");
    const int total = import.totalChunks.value_or(0);
    // A single part or an unknown total says nothing about progress, so both get the plain text
    // below.
    if (total >= 2) {
        // The clamp keeps the line sensible when the counts disagree: 6 done of 4 reads "Part 4 of
        // 4", and a missing count reads "Part 0 of 4".
        const int done = std::clamp(import.completedChunks.value_or(0), 0, total);
        // The numbered markers let a translation put the total first, as the second text does; arg
        // fills %1 with the done count and then %2 with the total.
        return l10nText(QStringLiteral("Part %1 of %2"), QStringLiteral("အပိုင်း %2 ခုအနက် %1")).arg(done).arg(total);
    }
    return l10nText(QStringLiteral("Transcribing..."), QStringLiteral("စာသားပြောင်းနေသည်..."), "recorder panel");
}

// A message from the transcription wins over the rotating ones. Otherwise the counter wraps around
// the list: while transcribing, 6 % 4 = 2 gives "Capturing your thoughts…". A negative counter is
// treated as 0, because a negative remainder would be an invalid index.
QString processingStatusMessage(const TranscriptionState &transcription, bool refining, int messageCounter)
{
    if (!transcription.statusMessage.isEmpty())
        return transcription.statusMessage;
    const QStringList messages = refining ? refiningMessages() : transcribingMessages();
    return messages.at(std::max(0, messageCounter) % messages.size());
}

ProcessingContent processingContent(const TranscriptionState &transcription, const PanelImport &import,
                                    int messageCounter, int summaryMinSeconds)
{
    ProcessingContent content;
    content.import = import.active(transcription.step);
    const bool refining = content.import ? import.refining() : transcription.step == TranscriptionStep::refining;
    // Only an import can end in a summary; a recorded transcription keeps Refine as its third step
    // at any length.
    const bool summary = content.import && atLeastSummaryLength(import, summaryMinSeconds);
    content.steps = { l10nText(QStringLiteral("Upload"), QStringLiteral("တင်ရန်"), "recorder panel"),
        l10nText(QStringLiteral("Transcript"), QStringLiteral("စာသား")),
        summary ? l10nText(QStringLiteral("Summary"), QStringLiteral("အနှစ်ချုပ်"))
                : l10nText(QStringLiteral("Refine"), QStringLiteral("ပြင်ဆင်ရန်"), "recorder panel") };
    // This compares by the declaration order of PanelImportStep, so reordering that enum changes
    // which steps count as the upload.
    const bool importUploading = content.import && import.step <= PanelImportStep::uploading;
    // An index into steps. An import being validated is at 0, and one that is refining at 2. A
    // transcription without an import starts at 1, as its upload is not tracked here.
    content.currentStep = importUploading ? 0 : (refining ? 2 : 1);
    if (content.import) {
        content.fraction = import.etaFraction;
        content.trailing = import.etaLabel;
        content.detail = importDetailLine(import, refining, summaryMinSeconds);
        content.notifyHint = import.step == PanelImportStep::processing;
    } else {
        content.fraction = transcription.chunkProgress();
        content.detail = processingStatusMessage(transcription, refining, messageCounter);
    }
    return content;
}

// The flags are settled first and the rest only reads them. Partial results and held audio belong
// to the transcription, so they are ignored while an import is in charge. The discard question
// counts only when there is audio to discard. A question over 12 held seconds gives a red Discard
// and a secondary Keep; over 45 seconds, a plain Discard and a primary Keep.
ErrorContent errorContent(const TranscriptionState &transcription, const PanelImport &import, const ErrorHold &hold)
{
    ErrorContent content;
    const bool isImport = import.active(transcription.step);
    const bool partial = !isImport && transcription.partialRecoverable;
    const bool holdsAudio = !isImport && hold.holdsRecording;
    const bool question = hold.discardQuestion && holdsAudio;
    const bool redDiscard = question && hold.heldSeconds < kRedDiscardUnderSeconds;

    if (isImport) {
        content.title = import.recovery
            ? l10nText(QStringLiteral("Stopped Partway"), QStringLiteral("တစ်ဝက်တွင် ရပ်သွားသည်"), "recorder panel")
            : l10nText(QStringLiteral("Import Failed"), QStringLiteral("တင်သွင်းခြင်း မအောင်မြင်ပါ"));
        content.message = import.errorMessage.isEmpty()
            ? l10nText(QStringLiteral("Import failed"), QStringLiteral("တင်သွင်းခြင်း မအောင်မြင်ပါ"))
            : import.errorMessage;
    } else {
        // Recoverable parts get a fixed title, ahead of any title the hold brings along.
        if (partial)
            content.title = l10nText(QStringLiteral("Partly Transcribed"), QStringLiteral("တစ်စိတ်တစ်ပိုင်း စာသားပြောင်းပြီး"));
        else
            content.title = hold.errorTitle && !hold.errorTitle->isEmpty()
                ? *hold.errorTitle
                : l10nText(
                    QStringLiteral("Something went wrong"), QStringLiteral("တစ်ခုခု မှားယွင်းသွားပါသည်"), "recorder panel");
        content.message = transcription.errorMessage.value_or(QString());
        // Catches both a missing message and one that is set but empty, so the panel does not show
        // a blank error.
        if (content.message.isEmpty())
            content.message = l10nText(QStringLiteral("An unknown error occurred."),
                QStringLiteral("မသိသော အမှားတစ်ခု ဖြစ်ပွားခဲ့သည်။"), "recorder panel");
    }
    content.amber = question;

    const QString firstLabel = question
        ? l10nText(QStringLiteral("Discard"), QStringLiteral("ဖယ်ရှားမည်"), "recorder panel")
        : l10nText(QStringLiteral("Dismiss"), QStringLiteral("ပိတ်မည်"), "recorder panel");
    // The two buttons may carry the same Discard label but differ in action: the red one is
    // discardAtOnce, the plain one dismiss.
    if (redDiscard)
        content.buttons << ErrorButton{ErrorAction::discardAtOnce, firstLabel, QStringLiteral("bin"), QStringLiteral("danger")};
    else
        content.buttons << ErrorButton{ErrorAction::dismiss, firstLabel, QString(), QStringLiteral("secondary")};

    // One branch at most adds to the first button. For an import, recovery outranks a retry, and
    // one that offers neither keeps Dismiss alone. For a transcription, recoverable parts outrank
    // held audio.
    if (isImport && !import.recovery && import.canRetryImport) {
        content.buttons << ErrorButton { ErrorAction::retryImport,
            l10nText(QStringLiteral("Retry"), QStringLiteral("ထပ်ကြိုးစားမည်"), "recorder panel"),
            QStringLiteral("refresh"), QStringLiteral("primary") };
    } else if (isImport && import.recovery) {
        content.buttons << ErrorButton { ErrorAction::recoverImport,
            l10nText(QStringLiteral("Recover"), QStringLiteral("ပြန်ယူမည်"), "recorder panel"), QStringLiteral("restart"),
            QStringLiteral("primary") };
    } else if (partial) {
        content.buttons << ErrorButton { ErrorAction::retryFailed,
            l10nText(QStringLiteral("Retry failed"), QStringLiteral("မအောင်မြင်သည်များကို ထပ်ကြိုးစားမည်")),
            QStringLiteral("refresh"), QStringLiteral("outline") }
                        << ErrorButton { ErrorAction::saveWithGaps,
                               l10nText(QStringLiteral("Save with gaps"), QStringLiteral("ကွက်လပ်များဖြင့် သိမ်းမည်")),
                               QStringLiteral("save"), QStringLiteral("primary") };
    } else if (holdsAudio) {
        content.buttons << ErrorButton { question ? ErrorAction::keep : ErrorAction::retry,
            question ? l10nText(QStringLiteral("Keep"), QStringLiteral("ထားမည်"))
                     : l10nText(QStringLiteral("Retry"), QStringLiteral("ထပ်ကြိုးစားမည်"), "recorder panel"),
            question ? QStringLiteral("save") : QStringLiteral("refresh"),
            redDiscard ? QStringLiteral("secondary") : QStringLiteral("primary") };
    }
    return content;
}

// Without a source the result is a default PanelImport. The estimate and the remaining label are
// both taken at the given time, so they describe the same moment.
PanelImport panelImportOf(const RecorderImportSource *source, const QDateTime &now)
{
    PanelImport import;
    if (!source)
        return import;
    const RecorderImportState state = source->state();
    import.step = state.step;
    import.statusMessage = state.statusMessage;
    import.errorMessage = state.errorMessage;
    import.jobStatus = state.jobStatus;
    import.durationSeconds = state.durationSeconds;
    import.completedChunks = state.completedChunks;
    import.totalChunks = state.totalChunks;
    import.recovery = state.recovery;
    import.canRetryImport = source->canRetryImport();
    import.noteId = state.noteId;
    // The source counts in percent and the panel in shares, so 45 becomes 0.45. Without a measure
    // etaFraction keeps its default.
    if (const std::optional<double> percent = source->progressPercent(now))
        import.etaFraction = *percent / 100;
    import.etaLabel = source->remainingLabel(now);
    return import;
}

QString preparingYourNoteText()
{
    return l10nText(QStringLiteral("Preparing your note…"), QStringLiteral("မှတ်စုကို ပြင်ဆင်နေသည်…"));
}

// The returned function reads the configuration at each call, so it follows later changes. It may
// outlive the scope: once that is gone, the guarded pointer is null and the built-in default is
// used.
std::function<int()> summaryMinSecondsReader(ProviderScope &scope)
{
    QPointer<ProviderScope> guardedScope = &scope;
    return [guardedScope] {
        return guardedScope ? guardedScope->read(appConfigServiceProvider).current().summaryDefaultMinSeconds
                            : AppConfig::defaults().summaryDefaultMinSeconds;
    };
}

} // namespace corvella
