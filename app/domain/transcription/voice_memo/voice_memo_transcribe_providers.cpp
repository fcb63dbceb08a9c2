/*
 * Wires the voice-memo notifiers into the provider scope. For each note id the family builds a
 * notifier from services read out of the scope, and forwards its state changes to one broadcast
 * that names the note. The environment adapter gives the notifier access to app-wide state such as
 * notes and configuration through guarded pointers, so it answers with fallbacks once those
 * objects are gone. Slot and broadcast are providers of their own, which lets the notifiers of
 * different notes share them.
 */
#include "domain/transcription/voice_memo/voice_memo_transcribe_providers.h"

#include "core/api/api_providers.h"
#include "core/api/note_text_api.h"
#include "core/api/transcription_api.h"
#include "core/network/connectivity_providers.h"
#include "core/network/network_triage_notifier.h"
#include "core/providers/platform_providers.h"
#include "core/services/app_config_service.h"
#include "core/session/session_providers.h"
#include "domain/audio/enhance/audio_enhance_providers.h"
#include "domain/audio/metrics/transcription_metrics_collector.h"
#include "domain/audio/save/voice_memo_save_providers.h"
#include "domain/audio/store/local_audio_providers.h"
#include "domain/audio/voice_memo/voice_memo_service.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/profile/staff/staff_status.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

// Holds the slot object itself, not a bare id. Exclusion between notes works only because the
// notifiers get this same instance through servicesOf().
const Provider<ActiveVoiceMemoTranscribeSlot> activeVoiceMemoTranscribeNoteIdProvider{
    "activeVoiceMemoTranscribeNoteIdProvider", [](ProviderScope &) { return std::make_unique<ActiveVoiceMemoTranscribeSlot>(); }};

const Provider<VoiceMemoTranscribeBroadcast> voiceMemoTranscribeChangesProvider{
    "voiceMemoTranscribeChangesProvider", [](ProviderScope &) { return std::make_unique<VoiceMemoTranscribeBroadcast>(); }};

namespace {

// The app's loaded notes, local audio revision, configuration, staff flag, metrics record and network triage.
class AppTranscribeEnvironment : public VoiceMemoTranscribeEnvironment
{
public:
    // Everything is looked up once, here; later calls use the stored pointers and do not read the
    // scope for these objects again.
    explicit AppTranscribeEnvironment(ProviderScope &scope)
        : m_notes(&scope.read(notesProvider))
        , m_revision(&scope.read(localAudioRevisionProvider))
        , m_config(&scope.read(appConfigServiceProvider))
        , m_staff(&scope.read(isStaffProvider))
        , m_scope(&scope)
        , m_triage(&scope.read(networkTriageProvider))
    {
    }
    // Tells "not loaded" from "no notes": nullopt when the notifier is gone or has no value yet,
    // an empty list when loading found nothing.
    std::optional<QList<Note>> loadedNotes() const override
    {
        if (!m_notes || !m_notes->state().value)
            return std::nullopt;
        return m_notes->notes();
    }
    void replaceLocal(const Note &note) override
    {
        if (m_notes)
            m_notes->edits().replaceLocal(note);
    }
    void localAudioChanged() override
    {
        if (m_revision)
            m_revision->bump();
    }
    // Falls back to the built-in defaults once the config service is gone, so callers get a usable
    // configuration either way.
    AppConfig config() const override { return m_config ? m_config->current() : AppConfig::defaults(); }
    bool isStaff() const override { return m_staff && m_staff->isStaff(); }
    QCoro::Task<> flushMetrics(TranscriptionMetricsCollector collector) override
    {
        return flushIn(m_scope, std::move(collector));
    }
    QCoro::Task<NetworkStatus> recheckNetwork() override { return recheckWith(m_triage); }

private:
    // Coroutines of their own: the environment may be gone before a call it started ends.
    static QCoro::Task<> flushIn(QPointer<ProviderScope> scope, TranscriptionMetricsCollector collector)
    {
        // The scope may have been destroyed since the environment was built; the metrics are then
        // dropped without an error.
        if (!scope)
            co_return;
        // The collector is a by-value parameter and so lives in this coroutine's frame until the
        // flush has ended, even if the environment is destroyed first.
        auto flushing = collector.flush(*scope);
        co_await std::move(flushing);
    }
    static QCoro::Task<NetworkStatus> recheckWith(QPointer<NetworkTriageNotifier> triage)
    {
        // With no notifier left to run a check, the answer is the verdict already known.
        if (!triage)
            co_return NetworkVerdict::current();
        auto checking = triage->recheck();
        co_return co_await std::move(checking);
    }

    // QPointers become null when their object is destroyed, which the tests in the methods above
    // rely on. None of them owns its object.
    QPointer<NotesNotifier> m_notes;
    QPointer<RequestCounter> m_revision;
    QPointer<AppConfigService> m_config;
    QPointer<StaffStatus> m_staff;
    QPointer<ProviderScope> m_scope;
    QPointer<NetworkTriageNotifier> m_triage;
};

// The plain pointers are borrowed from the scope, so the scope's objects must outlive their use by
// the notifier. Only the environment is owned, shared among the copies of the services.
VoiceMemoTranscribeServices servicesOf(ProviderScope &scope)
{
    VoiceMemoTranscribeServices services;
    services.client = &scope.read(supabaseClientProvider);
    services.api = &scope.read(transcriptionApiProvider);
    services.noteText = &scope.read(noteTextApiProvider);
    services.notes = &scope.read(notesRepositoryProvider);
    services.localAudio = &scope.read(localAudioStoreProvider);
    services.voiceMemo = &scope.read(voiceMemoServiceProvider);
    services.saves = &scope.read(voiceMemoSaveManagerProvider);
    services.enhance = &scope.read(audioEnhanceServiceProvider);
    services.wakeLock = &scope.read(wakeLockProvider);
    services.slot = &scope.read(activeVoiceMemoTranscribeNoteIdProvider);
    services.environment = std::make_shared<AppTranscribeEnvironment>(scope);
    return services;
}

} // namespace

const ProviderFamily<VoiceMemoTranscribeNotifier, QString> voiceMemoTranscribeProvider{
    "voiceMemoTranscribeProvider",
    [](ProviderScope &scope, const QString &noteId) {
        auto notifier = std::make_unique<VoiceMemoTranscribeNotifier>(noteId, servicesOf(scope));
        VoiceMemoTranscribeBroadcast *changes = &scope.read(voiceMemoTranscribeChangesProvider);
        // The broadcast is the connection's context object, so Qt drops the connection when either
        // side is destroyed and the captured pointer is not used after that. The note id is
        // captured by value because the reference parameter ends with this call.
        QObject::connect(notifier.get(), &VoiceMemoTranscribeNotifier::stateChanged, changes,
                         [changes, noteId] { emit changes->noteChanged(noteId); });
        return notifier;
    },
    ProviderLifetime::autoDispose};

} // namespace corvella
