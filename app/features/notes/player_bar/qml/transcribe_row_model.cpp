/*
 * Turns the state of a player session and its transcription into the texts, keys and numbers that
 * a row of controls binds to. The getters keep no results: they read both objects anew and pass
 * the facts to the transcribe_row rules. refresh() compares groups of these values with the ones
 * last seen and emits a signal for each group that moved, while texts that count time follow
 * ticked instead. The actions go the other way, handing the user's choice to the transcription, in
 * part through coroutines that may outlive this object.
 */
#include "features/notes/player_bar/qml/transcribe_row_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "features/notes/player_bar/player_bar_session.h"
#include "features/notes/player_bar/player_bar_transcription.h"
#include "features/notes/player_bar/transcribe_row_rules.h"
#include "logging/log.h"

namespace corvella {

using namespace transcribe_row;

namespace {

const AppLocalizations &l10n() { return l10nForCurrentLocale(); }

// The keys are compared as strings by the views and are not translated; `nothing` gives an empty
// string.
QString lineName(AudioWhereLine line)
{
    switch (line) {
    case AudioWhereLine::backingUp:
        return QStringLiteral("backingUp");
    case AudioWhereLine::removedFromCloud:
        return QStringLiteral("removed");
    case AudioWhereLine::savedToCloud:
        return QStringLiteral("saved");
    case AudioWhereLine::onlyHere:
        return QStringLiteral("onlyHere");
    case AudioWhereLine::nothing:
        break;
    }
    return {};
}

} // namespace

TranscribeRowModel::TranscribeRowModel(QObject *parent)
    : QObject(parent)
{
    // A new language changes the values of the groups that hold texts, so refresh() finds them by
    // comparison. The time texts belong to no group and need ticked as well.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, [this] {
        refresh();
        emit ticked();
    });
}

void TranscribeRowModel::attach(PlayerBarSession *session, PlayerBarTranscription *transcription)
{
    // Without this the old transcription would go on ticking this row, and attaching the same one
    // twice would deliver each tick twice.
    if (m_transcription)
        disconnect(m_transcription, nullptr, this, nullptr);
    m_session = session;
    m_transcription = transcription;
    if (m_transcription)
        connect(m_transcription, &PlayerBarTranscription::tick, this, &TranscribeRowModel::ticked);
    // Runs after both pointers are set, because most groups read the session and the transcription
    // together.
    refresh();
    emit ticked();
}

// Each list must hold the getters whose properties share that NOTIFY signal. A property missing
// from its list would keep a stale value in the views whenever it alone changed. railTrailing and
// elapsedLabel are left out on purpose, since they change with the clock and not with the state.
void TranscribeRowModel::refresh()
{
    if (m_rowState.changedTo({rowKey(), errorText(), transcribeLabel()}))
        emit rowStateChanged();
    if (m_mode.changedTo({summaryMode(), showsModeSelector(), modeOptions(), modeHint()}))
        emit modeChanged();
    if (m_saveStrip.changedTo({showsSaveStrip(), saveLabel(), saveProgress()}))
        emit saveStripChanged();
    if (m_audioLine.changedTo({audioLine(), audioLineText(), compactAudioLine()}))
        emit audioLineChanged();
    if (m_step.changedTo({stepIndex(), railSteps()}))
        emit stepChanged();
    if (m_progress.changedTo({statusLabel(), railFraction()}))
        emit progressChanged();
    if (m_notifyHint.changedTo({showsNotifyHint(), notifyHintComponent()}))
        emit notifyHintChanged();
}

namespace {
// One reading of both objects, so that a getter which needs several facts takes them from the same
// moment.
struct Facts
{
    PlayerBarTranscription::State state;
    std::optional<VoiceMemoSaveState> save;
    std::optional<QString> error;
    bool summary = false;
};
} // namespace

// Either pointer may be null. Without a transcription the state keeps its defaults and there is no
// save; without a session there is no error text and the mode counts as simple, even if the
// transcription reports an error.
static Facts factsOf(const PlayerBarSession *session, const PlayerBarTranscription *transcription)
{
    Facts facts;
    if (transcription) {
        facts.state = transcription->state();
        facts.save = transcription->saveState();
    }
    if (session) {
        facts.summary = session->note().transcriptionMode() == QLatin1String("summary");
        // A session without an entry passes an empty status, which never equals "failed", so only
        // the live step can then give an error.
        facts.error = transcribe_row::errorText(facts.state.step, facts.state.errorMessage,
                                                session->entry() ? session->entry()->transcriptStatus : QString(), l10n());
    }
    return facts;
}

// The job's own progress wins as soon as it is known, even at 0; the preparing progress only fills
// in before that. With neither, the result is empty and the views show movement without a number.
static std::optional<double> progressOf(const PlayerBarTranscription::State &state)
{
    const std::optional<double> job = state.jobProgress();
    return job ? job : state.prepareProgress;
}

QString TranscribeRowModel::rowKey() const
{
    if (!m_session)
        return {};
    const Facts facts = factsOf(m_session, m_transcription);
    // The row turns to its error state on the presence of a text, so a failed step that brought no
    // message still shows as "pre".
    return rowStateKey(rowState(m_session->busy(), m_session->failedNoText(), facts.error.has_value()));
}

QString TranscribeRowModel::errorText() const { return factsOf(m_session, m_transcription).error.value_or(QString()); }

QString TranscribeRowModel::transcribeLabel() const
{
    const Facts facts = factsOf(m_session, m_transcription);
    return transcribe_row::transcribeButtonLabel(facts.error.has_value(), facts.summary, l10n());
}

bool TranscribeRowModel::summaryMode() const { return factsOf(m_session, m_transcription).summary; }

bool TranscribeRowModel::showsModeSelector() const
{
    // The length comes from the entry, so the selector stays hidden until the session has one.
    return m_session && m_session->entry() && offersModeSelector(m_session->entry()->effectiveDurationSeconds());
}

QStringList TranscribeRowModel::modeOptions() const
{
    return {l10n().text(QStringLiteral("Simple"), QStringLiteral("ရိုးရိုး")),
            l10n().text(QStringLiteral("Summary"), QStringLiteral("အနှစ်ချုပ်"))};
}

QString TranscribeRowModel::modeHint() const
{
    if (summaryMode())
        return l10n().text(
            QStringLiteral("Meetings & lectures — auto summary, key points & action items."),
            QStringLiteral("အစည်းအဝေးနဲ့ သင်တန်းတွေအတွက် — အနှစ်ချုပ်၊ အဓိကအချက်တွေနဲ့ လုပ်ဆောင်ရမယ့်အချက်တွေ အလိုအလျောက် ထုတ်ပေးပါတယ်။"));
    return l10n().text(
        QStringLiteral("Everyday notes & voice memos — a clean transcript you can rewrite in any style."),
        QStringLiteral("နေ့စဉ်မှတ်စုနဲ့ အသံမှတ်စုတွေအတွက် — ကြိုက်တဲ့ Style နဲ့ ပြန်ရေးလို့ရတဲ့ သပ်ရပ်တဲ့ စာသား ရပါမယ်။"));
}

bool TranscribeRowModel::showsSaveStrip() const
{
    const std::optional<VoiceMemoSaveState> save = m_transcription ? m_transcription->saveState() : std::nullopt;
    return transcribe_row::showsSaveStrip(save ? std::optional(save->step) : std::nullopt);
}

QString TranscribeRowModel::saveLabel() const
{
    const std::optional<VoiceMemoSaveState> save = m_transcription ? m_transcription->saveState() : std::nullopt;
    return save ? saveStripLabel(*save) : QString();
}

double TranscribeRowModel::saveProgress() const
{
    const std::optional<VoiceMemoSaveState> save = m_transcription ? m_transcription->saveState() : std::nullopt;
    // QML gets a plain double, so -1 stands for unknown; 0 is a real progress and must stay
    // distinct from it.
    return save && save->progress ? *save->progress : -1.0;
}

static AudioWhere whereOf(const PlayerBarSession *session, const PlayerBarTranscription *transcription)
{
    if (!session || !transcription)
        return {};
    const std::optional<VoiceMemoSaveState> save = transcription->saveState();
    // Only the save step is passed on, because how far the upload has come does not matter for
    // where the audio is.
    return audioWhere(session->note(), save ? std::optional(save->step) : std::nullopt,
                      transcription->reportedMissingInCloud());
}

// `true` lets the saved line through. The compact variant passes `false`, so the same recording
// gives "saved" here and an empty key there.
QString TranscribeRowModel::audioLine() const { return lineName(audioWhereLine(whereOf(m_session, m_transcription), true)); }
QString TranscribeRowModel::audioLineText() const
{
    return audioWhereText(audioWhereLine(whereOf(m_session, m_transcription), true), l10n());
}
QString TranscribeRowModel::compactAudioLine() const
{
    return lineName(audioWhereLine(whereOf(m_session, m_transcription), false));
}

int TranscribeRowModel::stepIndex() const { return currentStepIndex(factsOf(m_session, m_transcription).state.step); }

QString TranscribeRowModel::statusLabel() const
{
    const Facts facts = factsOf(m_session, m_transcription);
    return transcribe_row::statusLabel(facts.state.step, progressOf(facts.state), facts.summary, l10n());
}

QStringList TranscribeRowModel::railSteps() const { return transcribe_row::railSteps(summaryMode(), l10n()); }

double TranscribeRowModel::railFraction() const
{
    const Facts facts = factsOf(m_session, m_transcription);
    // The rule gives no value for a missing progress and for 0, so the rail moves without end
    // until the first real share arrives.
    return transcribe_row::railFraction(progressOf(facts.state)).value_or(-1.0);
}

QString TranscribeRowModel::railTrailing() const
{
    if (!m_transcription)
        return {};
    const Facts facts = factsOf(m_session, m_transcription);
    // The time is taken from the transcription, the same object whose tick makes the views read
    // this again.
    return transcribe_row::railTrailing(facts.state.step, progressOf(facts.state), facts.state.startedAt,
                                        m_transcription->now(), l10n())
        .value_or(QString());
}

QString TranscribeRowModel::elapsedLabel() const
{
    if (!m_transcription)
        return {};
    return transcribe_row::elapsedLabel(m_transcription->state().startedAt, m_transcription->now());
}

bool TranscribeRowModel::showsNotifyHint() const
{
    const Facts facts = factsOf(m_session, m_transcription);
    // The hint needs a component to load, so an empty name hides it even at a step that would show
    // it.
    return transcribe_row::showsNotifyHint(facts.state.step, progressOf(facts.state)) && !notifyHintComponent().isEmpty();
}

QString TranscribeRowModel::notifyHintComponent() const
{
    return m_transcription ? m_transcription->notifyHintComponent() : QString();
}

void TranscribeRowModel::transcribe()
{
    if (!m_session || !m_transcription)
        return;
    // The pointers and the note are parameters, not captures: a coroutine copies its parameters
    // into its own frame, while the lambda object is gone at the end of this statement. The
    // QPointers turn null if either object is destroyed during the wait.
    [](QPointer<TranscribeRowModel> self, QPointer<PlayerBarTranscription> transcription, Note note) -> QCoro::Task<> {
        if (!transcription)
            co_return;
        auto pressing = transcription->transcribePressed(std::move(note));
        const PlayerBarTranscription::PressOutcome outcome = co_await std::move(pressing);
        // The model may have been destroyed while the press was awaited, so `self` is checked
        // again before the signal.
        if (self && outcome == PlayerBarTranscription::PressOutcome::anotherInProgress)
            emit self->anotherInProgress();
    }(this, m_transcription, m_session->note());
}

void TranscribeRowModel::cancelConfirmed()
{
    if (!m_transcription)
        return;
    [](QPointer<PlayerBarTranscription> transcription) -> QCoro::Task<> {
        // No caller awaits this task, so a failure is caught and logged here. The row then goes on
        // showing whatever state the transcription reports.
        try {
            auto cancelling = transcription->cancel();
            co_await std::move(cancelling);
        } catch (const std::exception &) {
            logLine(QStringLiteral("PlayerBar"), QStringLiteral("cancelling the transcription failed"));
        }
    }(m_transcription);
}

void TranscribeRowModel::chooseMode(int index)
{
    if (!m_transcription)
        return;
    // Any index other than 1 selects the simple mode, -1 included.
    auto setting = m_transcription->setMode(index == 1 ? QStringLiteral("summary") : QStringLiteral("simple"));
    // Nothing is left to do when the write ends: the selector follows the note's stored mode at
    // the next refresh().
    QCoro::connect(std::move(setting), this, [] {});
}

void TranscribeRowModel::backUp()
{
    if (m_transcription)
        m_transcription->backUp();
}

QString TranscribeRowModel::removedTitle(bool keptHere) const { return audioRemovedTitle(keptHere, l10n()); }
QString TranscribeRowModel::removedText(bool keptHere) const { return audioRemovedText(keptHere, l10n()); }

QString TranscribeRowModel::cancelMessage() const
{
    return l10n().text(QStringLiteral("This recording is already being transcribed. You can try again any time."),
                       QStringLiteral("ဒီအသံသွင်းချက်ကို စာသားပြောင်းနေပါပြီ။ ဘယ်အချိန်မဆို ပြန်ကြိုးစားလို့ ရပါတယ်။"));
}

} // namespace corvella
