/*
 * Turns a stored note and the live state of its recording into what a card displays. noteCardFlags
 * comes first and reduces the inputs to flags; the two pill functions then test those flags and
 * the note in a fixed order, where the first match wins. The flags must come from the same inputs
 * they are passed with, because noteStatusPill reads the save state unchecked once saving is set.
 * notePreviewText and shouldAttachOrphanJob need no flags.
 */
#include "domain/notes/presentation/note_card_state.h"

#include "core/l10n/app_localizations.h"
#include "core/utils/text_utils.h"
#include "domain/notes/presentation/note_labels.h"

#include <cmath>

namespace corvella {

namespace {

bool localStatusIs(const NoteCardInputs &inputs, QLatin1String status)
{
    return inputs.localEntry && inputs.localEntry->transcriptStatus == status;
}

// Progress is a fraction: 0.426 becomes 42.6, rounds to 43 and gives "Saving… 43%". A missing or
// non-finite value leaves the text bare, as lround has no meaningful result for NaN or infinity.
QString withPercent(const QString &text, const std::optional<double> &progress)
{
    if (!progress || !std::isfinite(*progress))
        return text;
    return text + QLatin1Char(' ') + QString::number(std::lround(*progress * 100)) + QLatin1Char('%');
}

} // namespace

NoteCardFlags noteCardFlags(const NoteCardInputs &inputs)
{
    const Note &note = inputs.note;
    const VoiceMemoTranscribeStep step = inputs.transcribe.step;
    NoteCardFlags flags;
    flags.saving = inputs.save
        && (inputs.save->step == NoteCardSaveStep::cleaning || inputs.save->step == NoteCardSaveStep::uploading);
    flags.preparing = step == VoiceMemoTranscribeStep::preparing;
    // Preparing excludes transcribing even if the local status already says processing. With an
    // idle step, that status alone is enough to set the flag.
    flags.transcribing = !flags.preparing
        && (step == VoiceMemoTranscribeStep::transcribing || step == VoiceMemoTranscribeStep::refining
            || localStatusIs(inputs, QLatin1String("processing")));
    // Failure doesn't exclude the busy flags: a local "failed" beside a live transcribing step
    // sets both, and the status pill shows the running work because it tests that first.
    flags.failed = step == VoiceMemoTranscribeStep::error || localStatusIs(inputs, QLatin1String("failed"));
    // The note's own transcription status counts only without a local entry and when the note
    // isn't a voice memo.
    const bool serverImport = !inputs.localEntry && !note.isVoiceMemo();
    flags.importProcessing = serverImport && note.transcriptionStatus() == QLatin1String("processing");
    flags.importFailed = serverImport && note.transcriptionStatus() == QLatin1String("failed");
    flags.busy = flags.saving || flags.preparing || flags.transcribing || flags.importProcessing;

    // A stored mode decides alone: a value other than summary turns the flag off even if the note
    // has an overview.
    if (const auto &mode = note.transcriptionMode())
        flags.summaryMode = *mode == QLatin1String("summary");
    else
        flags.summaryMode = note.hasOverview();

    // A local entry's duration wins even when it is 0, which leaves hasAudio and localOnly false
    // whatever duration the note itself stores.
    if (inputs.localEntry)
        flags.duration = inputs.localEntry->durationSeconds;
    else
        flags.duration = note.audioDurationSeconds().value_or(0);
    flags.hasAudio = flags.duration > 0 && (inputs.localEntry || note.isVoiceMemo() || note.audioStoragePath());
    flags.localOnly = flags.hasAudio && !flags.saving && !note.audioStoragePath() && !note.audioPurgedAt();
    return flags;
}

NotePill noteStatusPill(const AppLocalizations &l10n, const NoteCardInputs &inputs, const NoteCardFlags &flags)
{
    const Note &note = inputs.note;
    if (flags.saving) {
        const std::optional<double> progress = inputs.save->progress;
        // The wording depends on whether progress is present, as the Burmese text differs between
        // the two cases. A non-finite progress keeps the percentage wording but shows no number.
        const QString text = progress ? withPercent(l10n.text(QStringLiteral("Saving…"), QStringLiteral("သိမ်းနေပါပြီ…"), "note card, with a percentage"), progress)
                                      : l10n.text(QStringLiteral("Saving…"), QStringLiteral("သိမ်းနေပြီ…"), "note card, without a percentage");
        return {text, NotePillTone::teal, {}, true};
    }
    if (flags.preparing) {
        const std::optional<double> progress = inputs.transcribe.prepareProgress;
        const QString text = progress ? withPercent(l10n.text(QStringLiteral("Preparing…"), QStringLiteral("ပြင်ဆင်နေပြီ…"), "note card, with a percentage"), progress)
                                      : l10n.text(QStringLiteral("Preparing…"), QStringLiteral("ပြင်ဆင်နေပါပြီ…"), "note card, without a percentage");
        return {text, NotePillTone::teal, {}, true};
    }
    if (flags.transcribing || flags.importProcessing)
        return {l10n.text(QStringLiteral("Transcribing…"), QStringLiteral("စာသားပြောင်းနေပြီ…"), "note card"), NotePillTone::teal, {}, true};
    if (flags.failed || flags.importFailed)
        return {l10n.text(QStringLiteral("Transcription failed"), QStringLiteral("စာသားပြောင်းလို့ မရပါ"), "note card"), NotePillTone::red,
                QStringLiteral("error"), false};
    if (note.isVoiceMemo())
        return {l10n.text(QStringLiteral("Voice memo"), QStringLiteral("အသံမှတ်စု")), NotePillTone::slate, QStringLiteral("microphone"), false};
    if (note.sourceType() == QLatin1String("welcome"))
        return {l10n.text(QStringLiteral("Sample"), QStringLiteral("နမူနာ")), NotePillTone::slate, QStringLiteral("light-bulb"), false};
    if (flags.summaryMode)
        return {l10n.text(QStringLiteral("Summary"), QStringLiteral("အနှစ်ချုပ်")), NotePillTone::teal, QStringLiteral("sparkle"), false};
    return {l10n.text(QStringLiteral("Simple"), QStringLiteral("ရိုးရိုး")), NotePillTone::slate, {}, false};
}

std::optional<NotePill> noteSecondPill(const AppLocalizations &l10n, const NoteCardInputs &inputs, const NoteCardFlags &flags)
{
    const Note &note = inputs.note;
    // A failed voice memo isn't offered this pill; it goes on to the to-do, action item, category
    // and style checks below.
    if (note.isVoiceMemo() && !flags.busy && !flags.failed)
        return NotePill{l10n.text(QStringLiteral("Transcribe"), QStringLiteral("စာသားပြောင်းမယ်"), "note card"), NotePillTone::teal,
                        QStringLiteral("sound-wave"), false};
    if (flags.busy)
        return std::nullopt;
    const NoteTodoProgress &todo = inputs.todo;
    // With 3 of 5 done the pill reads 3/5 in slate, and with 5 of 5 it reads 5/5 in green. A total
    // of 0 lets the count of extracted action items take its place.
    if (todo.total >= 1) {
        const bool complete = todo.done == todo.total;
        return NotePill{QString::number(todo.done) + QLatin1Char('/') + QString::number(todo.total),
                        complete ? NotePillTone::green : NotePillTone::slate,
                        complete ? QStringLiteral("check-done") : QStringLiteral("checklist"), false};
    }
    const qsizetype actionItems = note.extractions() ? note.extractions()->actionItems().size() : 0;
    if (actionItems >= 1)
        return NotePill{QString::number(actionItems), NotePillTone::slate, QStringLiteral("checklist"), false};
    if (flags.summaryMode) {
        // A missing or unknown category yields no pill, so the style gets its turn.
        if (const auto meta = noteCategoryMeta(l10n, note.category()))
            return NotePill{meta->label, NotePillTone::slate, meta->icon, false};
    }
    // The card never says "Keep original"; the actions sheet's detail strip does.
    if (!isNoStyleName(note.styleName())) {
        if (const auto label = noteStyleLabel(l10n, note.styleName()))
            return NotePill{*label, NotePillTone::slate, QStringLiteral("magic-wand"), false};
    }
    return std::nullopt;
}

QString notePreviewText(const Note &note)
{
    const QString summary = note.summary().value_or(QString());
    if (!summary.trimmed().isEmpty())
        return stripMarkdown(summary);
    if (!note.refinedText().isEmpty())
        return stripMarkdown(note.refinedText());
    return stripMarkdown(note.originalText());
}

bool shouldAttachOrphanJob(const NoteCardInputs &inputs)
{
    // An error or a running step rules this out. Until a job is attached, noteCardFlags already
    // counts such a note as transcribing from the local status.
    return inputs.transcribe.step == VoiceMemoTranscribeStep::idle && localStatusIs(inputs, QLatin1String("processing"));
}

} // namespace corvella
