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

const Provider<ActiveVoiceMemoTranscribeSlot> activeVoiceMemoTranscribeNoteIdProvider{
    "activeVoiceMemoTranscribeNoteIdProvider", [](ProviderScope &) { return std::make_unique<ActiveVoiceMemoTranscribeSlot>(); }};

const Provider<VoiceMemoTranscribeBroadcast> voiceMemoTranscribeChangesProvider{
    "voiceMemoTranscribeChangesProvider", [](ProviderScope &) { return std::make_unique<VoiceMemoTranscribeBroadcast>(); }};

namespace {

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
    QPointer<NotesNotifier> notes(&scope.read(notesProvider));
    services.loadedNotes = [notes]() -> std::optional<QList<Note>> {
        if (!notes || !notes->state().value)
            return std::nullopt;
        return notes->notes();
    };
    services.replaceLocal = [notes](const Note &note) {
        if (notes)
            notes->edits().replaceLocal(note);
    };
    QPointer<RequestCounter> revision(&scope.read(localAudioRevisionProvider));
    services.localAudioChanged = [revision] {
        if (revision)
            revision->bump();
    };
    QPointer<AppConfigService> config(&scope.read(appConfigServiceProvider));
    services.config = [config] { return config ? config->current() : AppConfig::defaults(); };
    QPointer<StaffStatus> staff(&scope.read(isStaffProvider));
    services.isStaff = [staff] { return staff && staff->isStaff(); };
    QPointer<ProviderScope> scopeRef(&scope);
    services.flushMetrics = [scopeRef](TranscriptionMetricsCollector collector) -> QCoro::Task<> {
        if (!scopeRef)
            co_return;
        auto flushing = collector.flush(*scopeRef);
        co_await std::move(flushing);
    };
    QPointer<NetworkTriageNotifier> triage(&scope.read(networkTriageProvider));
    services.recheckNetwork = [triage]() -> QCoro::Task<NetworkStatus> {
        if (!triage)
            co_return NetworkVerdict::current();
        auto checking = triage->recheck();
        co_return co_await std::move(checking);
    };
    return services;
}

} // namespace

const ProviderFamily<VoiceMemoTranscribeNotifier, QString> voiceMemoTranscribeProvider{
    "voiceMemoTranscribeProvider",
    [](ProviderScope &scope, const QString &noteId) {
        auto notifier = std::make_unique<VoiceMemoTranscribeNotifier>(noteId, servicesOf(scope));
        VoiceMemoTranscribeBroadcast *changes = &scope.read(voiceMemoTranscribeChangesProvider);
        QObject::connect(notifier.get(), &VoiceMemoTranscribeNotifier::stateChanged, changes,
                         [changes, noteId] { emit changes->noteChanged(noteId); });
        return notifier;
    },
    ProviderLifetime::autoDispose};

} // namespace corvella
