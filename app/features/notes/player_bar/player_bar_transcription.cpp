/*
 * Ties one player bar to its note's transcription, upload and cloud state, and turns the services'
 * signals into a single `changed` for the bar. The accessors read live from those services and
 * answer with idle or empty values where a service is absent. The bar reports back through
 * barChanged, which drives the elapsed ticker and the one-time done mark. The longer actions are
 * coroutines, so they hold guarded pointers or read what they need before they wait.
 */
#include "features/notes/player_bar/player_bar_transcription.h"

#include "core/errors/error_helpers.h"
#include "domain/audio/save/voice_memo_save_manager.h"
#include "domain/audio/self_heal/missing_cloud_audio.h"
#include "domain/audio/store/local_audio_providers.h"
#include "features/notes/player_bar/transcribe_row_rules.h"
#include "features/notes/player_bar/transcribe_seams.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/transcription/recording/refinement_picker.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_providers.h"
#include "domain/settings/providers/selected_language.h"
#include "logging/log.h"

namespace corvella {

namespace {
const QString kTag = QStringLiteral("PlayerBar");
constexpr std::chrono::seconds kTickEvery{1};
} // namespace

PlayerBarTranscription::PlayerBarTranscription(ProviderScope &scope, QString noteId, QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
    , m_noteId(std::move(noteId))
    , m_slot(&scope.read(activeVoiceMemoTranscribeNoteIdProvider))
{
    // A scope without the backend's services (a view shown on its own) still plays the recording: the row
    // then offers nothing that would need them.
    try {
        // Each service is set on its own, so when a later call throws, the earlier ones stay in
        // use; that is why the code below checks them separately.
        BarTranscriptionSource &source = scope.read(barTranscriptionSourceProvider);
        m_notifier = source.watch(scope, m_noteId);
        m_saves = source.saves(scope);
        m_missing = source.missing(scope);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("the note's transcription is not available here: ") + safeErrorText(error));
    }
    m_ticker.setInterval(kTickEvery);
    connect(&m_ticker, &QTimer::timeout, this, &PlayerBarTranscription::tick);
    if (VoiceMemoTranscribeNotifier *n = notifier())
        connect(n, &VoiceMemoTranscribeNotifier::stateChanged, this, &PlayerBarTranscription::changed);
    if (m_saves) {
        connect(m_saves, &VoiceMemoSaveManager::stateChanged, this, [this](const QString &noteId) {
            if (noteId == m_noteId)
                emit changed();
        });
    }
    if (m_missing)
        connect(m_missing, &MissingCloudAudio::changed, this, &PlayerBarTranscription::changed);
}

PlayerBarTranscription::~PlayerBarTranscription() = default;

PlayerBarTranscription::State PlayerBarTranscription::state() const
{
    if (VoiceMemoTranscribeNotifier *n = notifier())
        return n->state();
    State idle;
    idle.noteId = m_noteId;
    return idle;
}

std::optional<VoiceMemoSaveState> PlayerBarTranscription::saveState() const
{
    if (!m_saves)
        return std::nullopt;
    const QHash<QString, VoiceMemoSaveState> states = m_saves->states();
    const auto found = states.constFind(m_noteId);
    if (found == states.constEnd())
        return std::nullopt;
    return *found;
}

bool PlayerBarTranscription::reportedMissingInCloud() const
{
    return m_missing && m_missing->contains(m_noteId);
}

QString PlayerBarTranscription::notifyHintComponent() const
{
    return m_scope ? m_scope->read(transcriptionNotifyHintProvider).component() : QString();
}

void PlayerBarTranscription::barChanged(bool busy, bool playerOnly, const QString &entryTranscriptStatus)
{
    // Comes before the early return, so the ticker still starts and stops after the recording has
    // been marked.
    syncElapsedTicker(busy, state().startedAt);
    if (!playerOnly || entryTranscriptStatus == QLatin1String("done") || m_markedDone)
        return;
    // Set before the write is queued: the bar can change many times before the event loop gets to
    // it, and each change would queue another write. It stays set when the write fails, so this
    // object tries once.
    m_markedDone = true;
    // Not while the bar is being built: once the current event is done, and only while the bar lives.
    QTimer::singleShot(0, this, [this] {
        // A coroutine's parameters are copied into its frame, but captures stay in the lambda
        // object, which is gone as soon as the call returns. Hence the empty capture list and the
        // pointers and id passed as arguments.
        [](QPointer<PlayerBarTranscription> self, QPointer<ProviderScope> scope, QString noteId) -> QCoro::Task<> {
            if (!self || !scope)
                co_return;
            try {
                auto writing = scope->read(localAudioStoreProvider).setTranscriptStatus(noteId, QStringLiteral("done"));
                co_await std::move(writing);
                // The scope may have gone during the write. A failed write skips the bump, so the
                // revision moves only for a status that was stored.
                if (scope)
                    scope->read(localAudioRevisionProvider).bump();
            } catch (const std::exception &error) {
                logLine(kTag, QStringLiteral("marking the recording transcribed failed: ") + safeErrorText(error));
            }
        }(this, m_scope, m_noteId);
    });
}

void PlayerBarTranscription::syncElapsedTicker(bool busy, const std::optional<QDateTime> &startedAt)
{
    if (!busy || !startedAt) {
        m_ticker.stop();
        m_tickerStart.reset();
        return;
    }
    // start() on a running QTimer begins its interval anew. If the bar changed every 300 ms,
    // restarting each time would push the one-second tick back for as long as that lasted, so an
    // unchanged start time leaves a running ticker alone.
    if (m_tickerStart == startedAt && m_ticker.isActive())
        return;
    m_tickerStart = startedAt;
    m_ticker.start();
}

void PlayerBarTranscription::afterFirstFrame()
{
    QTimer::singleShot(0, this, [this] {
        [](QPointer<PlayerBarTranscription> self) -> QCoro::Task<> {
            VoiceMemoTranscribeNotifier *n = self ? self->notifier() : nullptr;
            if (!n)
                co_return;
            QPointer<VoiceMemoTranscribeNotifier> guarded = n;
            try {
                auto attaching = n->attachIfOrphanJobExists();
                co_await std::move(attaching);
            } catch (const std::exception &error) {
                logLine(kTag, QStringLiteral("taking up a running job failed: ") + safeErrorText(error));
            }
        }(this);
    });
}

void PlayerBarTranscription::windowActivated()
{
    if (VoiceMemoTranscribeNotifier *n = notifier())
        n->requestPollActiveJob();
}

QCoro::Task<PlayerBarTranscription::PressOutcome> PlayerBarTranscription::transcribePressed(Note note)
{
    // The bar can be destroyed while the picker is open, so this pointer is taken before the wait
    // and members are reached only through it afterwards. The note is a by-value parameter, which
    // the coroutine frame keeps.
    QPointer<PlayerBarTranscription> self = this;
    // One voice memo at a time, app-wide: the run would refuse it as well, but the user hears why here.
    const std::optional<QString> holder = m_slot ? m_slot->noteId() : std::nullopt;
    if (holder && *holder != m_noteId)
        co_return PressOutcome::anotherInProgress;
    if (!m_scope || !notifier())
        co_return PressOutcome::gone;
    if (note.transcriptionMode() == QLatin1String("summary")) {
        notifier()->requestTranscribe(QStringLiteral("ORIGINAL"), QVariant(), QVariant());
        co_return PressOutcome::started;
    }
    const QString language = transcribe_row::pickerLanguage(note.language(),
                                                            m_scope->read(selectedLanguageProvider).selected());
    auto picking = m_scope->read(refinementPickerProvider).pickForTranscription(language, note.styleId());
    const std::optional<RefinementChoices> choice = co_await std::move(picking);
    if (!self || !self->m_scope || !self->notifier())
        co_return PressOutcome::gone;
    if (!choice)
        co_return PressOutcome::dismissed;
    std::optional<QString> styleName;
    if (choice->styleId)
        styleName = self->m_scope->read(styleNamesProvider).nameOf(*choice->styleId);
    self->notifier()->requestTranscribe(choice->language,
                                        choice->styleId ? QVariant(*choice->styleId) : QVariant(),
                                        styleName ? QVariant(*styleName) : QVariant());
    co_return PressOutcome::started;
}

// Has no catch of its own, unlike setMode and backUp: an exception from the notifier reaches
// whoever awaits this task.
QCoro::Task<> PlayerBarTranscription::cancel()
{
    VoiceMemoTranscribeNotifier *n = notifier();
    if (!n)
        co_return;
    auto cancelling = n->cancel();
    co_await std::move(cancelling);
}

QCoro::Task<> PlayerBarTranscription::setMode(QString mode)
{
    QPointer<ProviderScope> scope = m_scope;
    if (!scope)
        co_return;
    try {
        // The members are read before the wait and none after it, so the bar may be destroyed
        // while the change is being stored.
        auto setting = scope->read(notesProvider).edits().setTranscriptionMode(m_noteId, std::move(mode));
        co_await std::move(setting);
    } catch (const std::exception &error) {
        // The note keeps, or gets back, the mode it had.
        logLine(kTag, QStringLiteral("changing the transcription mode failed: ") + safeErrorText(error));
    }
}

void PlayerBarTranscription::backUp()
{
    if (!m_saves)
        return;
    // The task is started and let go. It holds only the manager pointer and the id, so an upload
    // under way does not depend on the bar staying alive.
    [](QPointer<VoiceMemoSaveManager> saves, QString noteId) -> QCoro::Task<> {
        if (!saves)
            co_return;
        try {
            auto uploading = saves->retryUpload(std::move(noteId));
            co_await std::move(uploading);
        } catch (const std::exception &error) {
            logLine(kTag, QStringLiteral("backing the recording up failed: ") + safeErrorText(error));
        }
    }(m_saves, m_noteId);
}

} // namespace corvella
