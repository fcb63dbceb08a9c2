#pragma once

#include "core/l10n/app_localizations.h"
#include "domain/audio/save/voice_memo_save_state.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_state.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

class Note;

// The rules of the expanded bar's context row: what it shows before, during and after a transcription, and
// where the recording is stored. Pure functions of their inputs and the time given, so that they test without
// a clock.
namespace transcribe_row {

using Step = voice_memo_transcribe::VoiceMemoTranscribeStep;

// Which state the context row is in; each has its own key so that a change cross-fades.
enum class RowState { working, pre, preError, playerOnly };
QString rowStateKey(RowState state);
RowState rowState(bool busy, bool failedNoText, bool hasErrorText);

// Recordings this long or longer offer the choice between a simple transcript and a summary.
bool offersModeSelector(double effectiveDurationSeconds);

// The error shown above the transcribe button: the run's own failure, else the last run's mark on the
// recording, else none.
std::optional<QString> errorText(Step step, const std::optional<QString> &errorMessage,
                                 const QString &entryTranscriptStatus, const AppLocalizations &l10n);

QString transcribeButtonLabel(bool hasErrorText, bool summaryMode, const AppLocalizations &l10n);

// The output language the picker starts with: the note's own, unless it has none or it is Burmese ("NONE"),
// then the app-wide choice.
QString pickerLanguage(const QString &noteLanguage, const QString &selectedLanguage);

// ---- The working row ----------------------------------------------------------------------------------------

// The rail's step: preparing is the upload, transcribing the transcript, everything else the last step.
int currentStepIndex(Step step);
QString statusLabel(Step step, std::optional<double> progress, bool summaryMode, const AppLocalizations &l10n);
QStringList railSteps(bool summaryMode, const AppLocalizations &l10n);
// The rail's filled share; none (a bar that moves without end) while nothing is known.
std::optional<double> railFraction(std::optional<double> progress);
// The notification hint stands under the rail once progress is known on the transcript or the last step.
bool showsNotifyHint(Step step, std::optional<double> progress);

// Time since the start, 4:07 or 1:04:07, held within 0 and 9,999 seconds; empty without a start.
QString elapsedLabel(const std::optional<QDateTime> &startedAt, const QDateTime &now);
// The estimate of what is left, from the pace so far; none while it would mislead (too early, too little done,
// or already done).
std::optional<QString> remainingLabel(std::optional<double> progress, const std::optional<QDateTime> &startedAt,
                                      const QDateTime &now, const AppLocalizations &l10n);
// The estimate, shown only on the transcript step.
std::optional<QString> railTrailing(Step step, std::optional<double> progress,
                                    const std::optional<QDateTime> &startedAt, const QDateTime &now,
                                    const AppLocalizations &l10n);

// ---- Where the recording is stored --------------------------------------------------------------------------

struct AudioWhere
{
    bool inCloud = false;
    bool removedFromCloud = false;
    bool backingUp = false;

    bool operator==(const AudioWhere &) const = default;
};

// A note reported missing in the cloud counts as only here, whatever path it carries, until its upload is
// confirmed again.
AudioWhere audioWhere(const Note &note, std::optional<VoiceMemoSaveStep> saveStep, bool reportedMissingInCloud);

enum class AudioWhereLine { backingUp, removedFromCloud, savedToCloud, onlyHere, nothing };
AudioWhereLine audioWhereLine(const AudioWhere &where, bool showSaved);
QString audioWhereText(AudioWhereLine line, const AppLocalizations &l10n);

// The save strip's text: "Cleaning up audio…" or "Cleaning up audio… 42%".
QString saveStripLabel(const VoiceMemoSaveState &state);
bool showsSaveStrip(std::optional<VoiceMemoSaveStep> saveStep);

// The explanation of a cloud copy removed after its keep period.
QString audioRemovedTitle(bool keptHere, const AppLocalizations &l10n);
QString audioRemovedText(bool keptHere, const AppLocalizations &l10n);

} // namespace transcribe_row

} // namespace corvella
