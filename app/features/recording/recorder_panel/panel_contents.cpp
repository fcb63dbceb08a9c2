#include "features/recording/recorder_panel/panel_contents.h"

#include "core/l10n/app_localizations.h"
#include "core/services/app_config_service.h"
#include "features/recording/panel/recorder_import_source.h"
#include "providers/provider_scope.h"

#include <QPointer>

#include <algorithm>

namespace corvella {

namespace {

QString tr2(const char *en, const char *my)
{
    return l10nText(QString::fromUtf8(en), QString::fromUtf8(my));
}

constexpr double kRedDiscardUnderSeconds = 30.0;

QStringList transcribingMessages()
{
    return {tr2("Listening carefully…", "သေချာ နားထောင်နေသည်…"),
            tr2("Picking up every word…", "စကားလုံးတိုင်းကို ဖမ်းယူနေသည်…"),
            tr2("Capturing your thoughts…", "သင့်အတွေးများကို မှတ်သားနေသည်…"),
            tr2("Processing speech…", "စကားသံကို လုပ်ဆောင်နေသည်…")};
}

QStringList refiningMessages()
{
    return {tr2("Structuring your thoughts…", "သင့်အတွေးများကို စီစဉ်နေသည်…"),
            tr2("Polishing the language…", "ဘာသာစကားကို ချောမွေ့အောင် လုပ်နေသည်…"),
            tr2("Applying your style…", "သင့်ပုံစံကို အသုံးပြုနေသည်…"),
            tr2("Almost there…", "ပြီးခါနီးပါပြီ…"),
            tr2("Adding the finishing touches…", "နောက်ဆုံး အချောသတ်နေသည်…")};
}

bool atLeastSummaryLength(const PanelImport &import, int summaryMinSeconds)
{
    return import.durationSeconds.value_or(0) >= summaryMinSeconds;
}

} // namespace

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

QString importDetailLine(const PanelImport &import, bool refining, int summaryMinSeconds)
{
    if (import.step == PanelImportStep::uploading)
        return tr2("Uploading audio...", "အသံကို တင်နေသည်...");
    if (import.step == PanelImportStep::validating)
        return import.statusMessage.isEmpty() ? tr2("Preparing audio…", "အသံကို ပြင်ဆင်နေသည်…") : import.statusMessage;
    if (refining)
        return atLeastSummaryLength(import, summaryMinSeconds) ? tr2("Summarizing…", "အနှစ်ချုပ်နေသည်…")
                                                                : tr2("Polishing your note...", "မှတ်စုကို ချောမွေ့အောင် လုပ်နေသည်...");
    const int total = import.totalChunks.value_or(0);
    if (total >= 2) {
        const int done = std::clamp(import.completedChunks.value_or(0), 0, total);
        return tr2("Part %1 of %2", "အပိုင်း %2 ခုအနက် %1").arg(done).arg(total);
    }
    return tr2("Transcribing...", "စာသားပြောင်းနေသည်...");
}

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
    const bool summary = content.import && atLeastSummaryLength(import, summaryMinSeconds);
    content.steps = {tr2("Upload", "တင်ရန်"), tr2("Transcript", "စာသား"),
                     summary ? tr2("Summary", "အနှစ်ချုပ်") : tr2("Refine", "ပြင်ဆင်ရန်")};
    const bool importUploading = content.import && import.step <= PanelImportStep::uploading;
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

ErrorContent errorContent(const TranscriptionState &transcription, const PanelImport &import, const ErrorHold &hold)
{
    ErrorContent content;
    const bool isImport = import.active(transcription.step);
    const bool partial = !isImport && transcription.partialRecoverable;
    const bool holdsAudio = !isImport && hold.holdsRecording;
    const bool question = hold.discardQuestion && holdsAudio;
    const bool redDiscard = question && hold.heldSeconds < kRedDiscardUnderSeconds;

    if (isImport) {
        content.title = import.recovery ? tr2("Stopped Partway", "တစ်ဝက်တွင် ရပ်သွားသည်") : tr2("Import Failed", "တင်သွင်းခြင်း မအောင်မြင်ပါ");
        content.message = import.errorMessage.isEmpty() ? tr2("Import failed", "တင်သွင်းခြင်း မအောင်မြင်ပါ") : import.errorMessage;
    } else {
        if (partial)
            content.title = tr2("Partly Transcribed", "တစ်စိတ်တစ်ပိုင်း စာသားပြောင်းပြီး");
        else
            content.title = hold.errorTitle && !hold.errorTitle->isEmpty() ? *hold.errorTitle
                                                                            : tr2("Something went wrong", "တစ်ခုခု မှားယွင်းသွားပါသည်");
        content.message = transcription.errorMessage.value_or(QString());
        if (content.message.isEmpty())
            content.message = tr2("An unknown error occurred.", "မသိသော အမှားတစ်ခု ဖြစ်ပွားခဲ့သည်။");
    }
    content.amber = question;

    const QString firstLabel = question ? tr2("Discard", "ဖယ်ရှားမည်") : tr2("Dismiss", "ပိတ်မည်");
    if (redDiscard)
        content.buttons << ErrorButton{ErrorAction::discardAtOnce, firstLabel, QStringLiteral("bin"), QStringLiteral("danger")};
    else
        content.buttons << ErrorButton{ErrorAction::dismiss, firstLabel, QString(), QStringLiteral("secondary")};

    if (isImport && !import.recovery && import.canRetryImport) {
        content.buttons << ErrorButton{ErrorAction::retryImport, tr2("Retry", "ထပ်ကြိုးစားမည်"), QStringLiteral("refresh"), QStringLiteral("primary")};
    } else if (isImport && import.recovery) {
        content.buttons << ErrorButton{ErrorAction::recoverImport, tr2("Recover", "ပြန်ယူမည်"), QStringLiteral("restart"), QStringLiteral("primary")};
    } else if (partial) {
        content.buttons << ErrorButton{ErrorAction::retryFailed, tr2("Retry failed", "မအောင်မြင်သည်များကို ထပ်ကြိုးစားမည်"), QStringLiteral("refresh"), QStringLiteral("outline")}
                        << ErrorButton{ErrorAction::saveWithGaps, tr2("Save with gaps", "ကွက်လပ်များဖြင့် သိမ်းမည်"), QStringLiteral("save"), QStringLiteral("primary")};
    } else if (holdsAudio) {
        content.buttons << ErrorButton{question ? ErrorAction::keep : ErrorAction::retry,
                                       question ? tr2("Keep", "ထားမည်") : tr2("Retry", "ထပ်ကြိုးစားမည်"),
                                       question ? QStringLiteral("save") : QStringLiteral("refresh"),
                                       redDiscard ? QStringLiteral("secondary") : QStringLiteral("primary")};
    }
    return content;
}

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
    if (const std::optional<double> percent = source->progressPercent(now))
        import.etaFraction = *percent / 100;
    import.etaLabel = source->remainingLabel(now);
    return import;
}

QString preparingYourNoteText()
{
    return tr2("Preparing your note…", "မှတ်စုကို ပြင်ဆင်နေသည်…");
}

std::function<int()> summaryMinSecondsReader(ProviderScope &scope)
{
    QPointer<ProviderScope> guardedScope = &scope;
    return [guardedScope] {
        return guardedScope ? guardedScope->read(appConfigServiceProvider).current().summaryDefaultMinSeconds
                            : AppConfig::defaults().summaryDefaultMinSeconds;
    };
}

} // namespace corvella
