#include "features/notes/player_bar/transcribe_row_rules.h"

#include "domain/notes/models/note.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace corvella::transcribe_row {

namespace {

// The elapsed label stops here (2:46:39) rather than growing without end.
constexpr qint64 kElapsedCapSeconds = 9999;
// Below this share done the pace says too little to estimate from.
constexpr double kEstimateFromProgress = 0.08;
// The first seconds of a run say too little as well.
constexpr qint64 kEstimateAfterSeconds = 4;
// An estimate up to and including this many seconds shows as words, so the smallest number shown
// is 31.
constexpr qint64 kAlmostDoneSeconds = 30;

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString rowStateKey(RowState state)
{
    switch (state) {
    case RowState::working:
        return QStringLiteral("working");
    case RowState::pre:
        return QStringLiteral("pre");
    case RowState::preError:
        return QStringLiteral("pre-error");
    case RowState::playerOnly:
        return QStringLiteral("player-only");
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // when a new state is not handled.
    return QStringLiteral("pre");
}

// The order is the rule: running work hides an old failure, and a failure without text leaves only
// the player, even when there is an error text to show.
RowState rowState(bool busy, bool failedNoText, bool hasErrorText)
{
    if (busy)
        return RowState::working;
    if (failedNoText)
        return RowState::playerOnly;
    return hasErrorText ? RowState::preError : RowState::pre;
}

bool offersModeSelector(double effectiveDurationSeconds)
{
    return effectiveDurationSeconds >= 60.0;
}

// The live step outranks the stored status. At Step::error the message is returned as it is, so a
// missing one gives no text even if the entry also says "failed". A stored failure shows at every
// other step, which is why the caller checks for busy first.
std::optional<QString> errorText(Step step, const std::optional<QString> &errorMessage,
                                 const QString &entryTranscriptStatus, const AppLocalizations &l10n)
{
    if (step == Step::error)
        return errorMessage;
    if (entryTranscriptStatus == QLatin1String("failed"))
        return l10n.text(
            QStringLiteral("Couldn't transcribe this recording last time. Tap Try again whenever you're ready — your audio is still here."),
            QStringLiteral("ပြီးခဲ့တဲ့အကြိမ် ဒီအသံသွင်းချက်ကို စာသားမပြောင်းနိုင်ခဲ့ပါဘူး။ အဆင်သင့်ဖြစ်တဲ့အခါ ထပ်ကြိုးစားမယ် ကိုနှိပ်လိုက်ပါ — သင့်အသံသွင်းချက်က ဒီမှာ ရှိနေဆဲပါ။"));
    return std::nullopt;
}

QString transcribeButtonLabel(bool hasErrorText, bool summaryMode, const AppLocalizations &l10n)
{
    // A retry is named as such in both modes, so the error is checked before the mode.
    if (hasErrorText)
        return l10n.text(QStringLiteral("Try transcribing again"), QStringLiteral("ထပ်ပြီး စာသားပြောင်းကြည့်မယ်"));
    if (summaryMode)
        return l10n.text(QStringLiteral("Transcribe & summarize"), QStringLiteral("စာသားပြောင်းပြီး အနှစ်ချုပ်မယ်"));
    return l10n.text(QStringLiteral("Transcribe this recording"), QStringLiteral("ဒီအသံသွင်းချက်ကို စာသားပြောင်းမယ်"));
}

// The note's own language wins; an empty one or the marker "NONE" falls back to the selection.
QString pickerLanguage(const QString &noteLanguage, const QString &selectedLanguage)
{
    if (noteLanguage.isEmpty() || noteLanguage == QLatin1String("NONE"))
        return selectedLanguage;
    return noteLanguage;
}

// The index points into railSteps(). Everything after transcribing, and also idle and error, lands
// on the last step, so 2 alone does not prove that refining is running.
int currentStepIndex(Step step)
{
    switch (step) {
    case Step::preparing:
        return 0;
    case Step::transcribing:
        return 1;
    case Step::refining:
    case Step::completed:
    case Step::error:
    case Step::idle:
        break;
    }
    return 2;
}

QString statusLabel(Step step, std::optional<double> progress, bool summaryMode, const AppLocalizations &l10n)
{
    switch (step) {
    case Step::preparing: {
        const QString label = l10n.text(QStringLiteral("Preparing audio"), QStringLiteral("အသံ ပြင်ဆင်နေတယ်"));
        if (!progress)
            return label;
        // The progress is a share from 0 to 1, so 0.42 reads "Preparing audio · 42%". A known 0
        // still shows as 0%.
        return label + QStringLiteral(" · ") + QString::number(qRound(*progress * 100)) + QLatin1Char('%');
    }
    case Step::transcribing:
        return l10n.text(QStringLiteral("Transcribing..."), QStringLiteral("စာသားပြောင်းနေပါတယ်…"), "player bar");
    default:
        break;
    }
    // All steps but preparing and transcribing arrive here, so the mode alone picks the text.
    if (summaryMode)
        return l10n.text(QStringLiteral("Summarizing…"), QStringLiteral("အနှစ်ချုပ်နေပါတယ်…"), "player bar");
    return l10n.text(
        QStringLiteral("Polishing your note..."), QStringLiteral("မှတ်စုကို သပ်ရပ်အောင် ပြင်ပေးနေပါတယ်…"), "player bar");
}

// The order and the length must match currentStepIndex(): 0 upload, 1 transcript, 2 the last step,
// whose name depends on the mode.
QStringList railSteps(bool summaryMode, const AppLocalizations &l10n)
{
    return {l10n.text(QStringLiteral("Upload"), QStringLiteral("တင်ပို့"), "player bar"),
            l10n.text(QStringLiteral("Transcript"), QStringLiteral("စာသား")),
            summaryMode ? l10n.text(QStringLiteral("Summary"), QStringLiteral("အနှစ်ချုပ်"))
                        : l10n.text(QStringLiteral("Refine"), QStringLiteral("သပ်ရပ်အောင်ပြင်"), "player bar")};
}

std::optional<double> railFraction(std::optional<double> progress)
{
    // A share of 0 counts as unknown, since it would draw an empty rail that looks stuck. Values
    // above 1 are cut to a full rail.
    if (progress && *progress > 0)
        return std::min(*progress, 1.0);
    return std::nullopt;
}

// Preparing never shows the hint, even with a percentage; the later steps need a known progress,
// but 0 is enough.
bool showsNotifyHint(Step step, std::optional<double> progress)
{
    return progress.has_value() && (step == Step::transcribing || step == Step::refining);
}

QString elapsedLabel(const std::optional<QDateTime> &startedAt, const QDateTime &now)
{
    if (!startedAt)
        return {};
    // A clock set back behind the start gives 0 and not a negative time. For example, 65 seconds
    // read "1:05" and 3725 read "1:02:05"; minutes get a leading zero only after an hour.
    const qint64 seconds = std::clamp<qint64>(startedAt->secsTo(now), 0, kElapsedCapSeconds);
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds % 3600) / 60;
    const qint64 secs = seconds % 60;
    if (hours == 0)
        return QString::number(minutes) + QLatin1Char(':') + twoDigits(secs);
    return QString::number(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(secs);
}

std::optional<QString> remainingLabel(std::optional<double> progress, const std::optional<QDateTime> &startedAt,
                                      const QDateTime &now, const AppLocalizations &l10n)
{
    // The lower bound also keeps the division below away from 0.
    if (!progress || *progress < kEstimateFromProgress || *progress >= 1.0 || !startedAt)
        return std::nullopt;
    // Whole seconds, cut towards the start.
    const qint64 elapsed = startedAt->msecsTo(now) / 1000;
    // The first estimate comes at 5 whole seconds; a start in the future gives a negative value
    // and stops here too.
    if (elapsed <= kEstimateAfterSeconds)
        return std::nullopt;
    // Assumes that the rest runs at the pace so far: 60 seconds at 0.25 done give 60 * 0.75 / 0.25
    // = 180, shown as "~3 min remaining".
    const qint64 remaining = std::llround(double(elapsed) * (1.0 - *progress) / *progress);
    if (remaining <= kAlmostDoneSeconds)
        return l10n.text(QStringLiteral("Almost done…"), QStringLiteral("ပြီးခါနီးပါပြီ…"));
    if (remaining < 60) {
        const QString n = QString::number(remaining);
        return l10n.text(QStringLiteral("~") + n + QStringLiteral("s remaining"),
                         QStringLiteral("~") + n + QStringLiteral(" စက္ကန့် ကျန်ပါသေးတယ်"));
    }
    // Rounds up to whole minutes, so 61 seconds read as 2 minutes and the label does not promise
    // too little.
    const QString n = QString::number((remaining + 59) / 60);
    return l10n.text(QStringLiteral("~") + n + QStringLiteral(" min remaining"),
                     QStringLiteral("~") + n + QStringLiteral(" မိနစ် ကျန်ပါသေးတယ်"));
}

std::optional<QString> railTrailing(Step step, std::optional<double> progress,
                                    const std::optional<QDateTime> &startedAt, const QDateTime &now,
                                    const AppLocalizations &l10n)
{
    // Only the transcribing step has an estimate; the other steps leave the rail's end empty.
    if (currentStepIndex(step) != 1)
        return std::nullopt;
    return remainingLabel(progress, startedAt, now, l10n);
}

AudioWhere audioWhere(const Note &note, std::optional<VoiceMemoSaveStep> saveStep, bool reportedMissingInCloud)
{
    const bool hasPath = note.audioStoragePath() && !note.audioStoragePath()->isEmpty();
    // A path counts as a cloud copy unless the file was reported missing, and a finished upload
    // overrules that report. A purge date counts only without a path, so a recording backed up
    // again no longer reads as removed. With a path that is reported missing, neither flag is set
    // and the line becomes onlyHere.
    AudioWhere where;
    where.inCloud = hasPath && !(reportedMissingInCloud && saveStep != VoiceMemoSaveStep::uploaded);
    where.removedFromCloud = note.audioPurgedAt().has_value() && !hasPath;
    where.backingUp = saveStep == VoiceMemoSaveStep::cleaning || saveStep == VoiceMemoSaveStep::uploading;
    return where;
}

// The flags can be set together, so the order decides: a purged recording that is being uploaded
// again shows the backup, not the removal. `showSaved` affects only the saved line, which turns to
// `nothing` and not to onlyHere.
AudioWhereLine audioWhereLine(const AudioWhere &where, bool showSaved)
{
    if (where.backingUp)
        return AudioWhereLine::backingUp;
    if (where.removedFromCloud)
        return AudioWhereLine::removedFromCloud;
    if (where.inCloud)
        return showSaved ? AudioWhereLine::savedToCloud : AudioWhereLine::nothing;
    return AudioWhereLine::onlyHere;
}

QString audioWhereText(AudioWhereLine line, const AppLocalizations &l10n)
{
    const QString device = deviceWord(l10n);
    switch (line) {
    case AudioWhereLine::backingUp:
        return l10n.text(QStringLiteral("Backing up…"), QStringLiteral("Cloud ပေါ် သိမ်းနေတယ်…"));
    case AudioWhereLine::removedFromCloud:
        // This line sits beside a recording that can still be played, hence the title for audio
        // kept on the device.
        return audioRemovedTitle(true, l10n);
    case AudioWhereLine::savedToCloud:
        return l10n.text(QStringLiteral("Saved to cloud"), QStringLiteral("Cloud ပေါ် သိမ်းပြီး"));
    case AudioWhereLine::onlyHere:
        return l10n.text(QStringLiteral("On this ") + device + QStringLiteral(" only"),
                         QStringLiteral("ဒီ") + device + QStringLiteral("ထဲမှာပဲ ရှိပါတယ်"));
    case AudioWhereLine::nothing:
        break;
    }
    return {};
}

QString saveStripLabel(const VoiceMemoSaveState &state)
{
    // Without a progress the label ends in the ellipsis; with 0.5 it is followed by " 50%".
    if (!state.progress)
        return state.label() + QStringLiteral("…");
    return state.label() + QStringLiteral("… ") + QString::number(qRound(*state.progress * 100)) + QLatin1Char('%');
}

bool showsSaveStrip(std::optional<VoiceMemoSaveStep> saveStep)
{
    // An empty optional equals neither step, so no save means no strip. These are the same two
    // steps that set `backingUp` in audioWhere().
    return saveStep == VoiceMemoSaveStep::cleaning || saveStep == VoiceMemoSaveStep::uploading;
}

QString audioRemovedTitle(bool keptHere, const AppLocalizations &l10n)
{
    if (!keptHere)
        return l10n.text(QStringLiteral("Audio removed"), QStringLiteral("အသံဖိုင် ဖယ်ပြီး"), "player bar");
    const QString device = deviceWord(l10n);
    return l10n.text(QStringLiteral("Removed from the cloud · still on this ") + device,
                     QStringLiteral("Cloud ပေါ်က ဖယ်ပြီး · ဒီ") + device + QStringLiteral("ထဲမှာ ရှိနေဆဲ"));
}

// `keptHere` must match the value given to audioRemovedTitle(), or the title and the text would
// disagree on whether the recording can still be played.
QString audioRemovedText(bool keptHere, const AppLocalizations &l10n)
{
    if (!keptHere)
        return l10n.text(
            QStringLiteral("This recording was removed after its keep period, as set in Data & Privacy. The transcript and note stay."),
            QStringLiteral("ဒီအသံသွင်းချက်ကို ဒေတာနဲ့ ကိုယ်ရေးကိုယ်တာ လုံခြုံမှု ဆက်တင်မှာ သတ်မှတ်ထားတဲ့ သိမ်းထားချိန် ကုန်လို့ ဖယ်ရှားလိုက်ပါပြီ။ စာသားနဲ့ မှတ်စုကတော့ ဆက်ရှိနေပါတယ်။"));
    const QString device = deviceWord(l10n);
    return l10n.text(
        QStringLiteral("The cloud copy was removed after its keep period, as set in Data & Privacy. This ") + device
            + QStringLiteral(" still has its own copy, so you can play it here."),
        QStringLiteral("ဒေတာနဲ့ ကိုယ်ရေးကိုယ်တာ လုံခြုံမှု ဆက်တင်မှာ သတ်မှတ်ထားတဲ့ သိမ်းထားချိန် ကုန်လို့ Cloud ပေါ်က မိတ္တူကို ဖယ်ရှားလိုက်ပါပြီ။ ဒီ")
            + device + QStringLiteral("ထဲမှာ ကိုယ်ပိုင်မိတ္တူ ရှိနေသေးလို့ ဒီမှာ ဖွင့်နားထောင်လို့ ရပါတယ်။"));
}

} // namespace corvella::transcribe_row
