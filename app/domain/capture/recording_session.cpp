/*
 * Swaps two providers of a scope for the real recording session: the recording state becomes a
 * RecordingNotifier wired to that scope's services, and the recording activity becomes an adapter
 * that reduces the status to busy or not. Both, and recordingNotifier(), go through
 * recordingStateProvider, so views, operations and activity share one session.
 */
#include "domain/capture/recording_session.h"

#include "core/local_notifications/local_notifications.h"
#include "core/providers/platform_providers.h"
#include "core/recording_strip/recording_state.h"
#include "core/services/app_config_service.h"
#include "domain/audio/alert/alert_tone_service.h"
#include "domain/audio/recorder/audio_service.h"
#include "domain/capture/recording_notifier.h"
#include "providers/provider_scope.h"

#include <stdexcept>

namespace corvella {

void installRecordingSession(ProviderScope &scope)
{
    scope.overrideWith(recordingStateProvider, [](ProviderScope &s) -> std::unique_ptr<RecordingStateNotifier> {
        // Held weakly because the notifier asks for the configuration later, when a value is
        // needed; once the service is gone the built-in defaults answer.
        QPointer<AppConfigService> config = &s.read(appConfigServiceProvider);
        RecordingNotifier::Seams seams;
        seams.appConfig = [config] { return config ? config->current() : AppConfig::defaults(); };
        seams.alertTone = &s.read(alertToneServiceProvider);
        seams.wakeLock = &s.read(wakeLockProvider);
        seams.analytics = &s.read(analyticsClientProvider);
        seams.notifications = &s.read(localNotificationsProvider);
        return std::make_unique<RecordingNotifier>(s.read(audioServiceProvider), std::move(seams));
    });
    scope.overrideWith(recordingActivityProvider, [](ProviderScope &s) -> std::unique_ptr<RecordingActivity> {
        return std::make_unique<SessionRecordingActivity>(s.read(recordingStateProvider));
    });
}

RecordingNotifier &recordingNotifier(ProviderScope &scope)
{
    // The provider hands out the base type, so a scope with another state notifier behind it ends
    // in the throw below.
    auto *session = qobject_cast<RecordingNotifier *>(&scope.read(recordingStateProvider));
    if (!session) {
        throw std::logic_error("the recording session is not installed in this provider scope");
    }
    return *session;
}

SessionRecordingActivity::SessionRecordingActivity(RecordingStateNotifier &recording, QObject *parent)
    : RecordingActivity(parent)
    , m_recording(&recording)
    , m_busy(recording.state().status != RecordingStatus::idle)
{
    connect(&recording, &RecordingStateNotifier::stateChanged, this, [this] {
        const bool busy = m_recording && m_recording->state().status != RecordingStatus::idle;
        // A move between two busy statuses, such as recording to paused, emits nothing.
        if (busy != m_busy) {
            m_busy = busy;
            Q_EMIT busyChanged();
        }
    });
}

} // namespace corvella
