/*
 * Supplies the change checks of the import state and the flag, and the providers of the upload,
 * self-heal and import services, which are the idle versions here.
 */
#include "core/app_listeners/upload_services.h"

namespace corvella {

BackgroundUploadService::~BackgroundUploadService() = default;
AudioSelfHeal::~AudioSelfHeal() = default;
AudioImportNotifier::~AudioImportNotifier() = default;

void AudioImportNotifier::setState(AudioImportState state)
{
    if (state == m_state)
        return;
    // Stored before the signal, so a slot that reads state() gets the new value.
    m_state = std::move(state);
    emit stateChanged();
}

void FlagNotifier::set(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged();
}

// The lambda spells out the base type as its result: readers depend on the interface, and another
// implementation can take the idle one's place without touching them.
const Provider<BackgroundUploadService> backgroundUploadServiceProvider{"backgroundUploadServiceProvider",
    [](ProviderScope &) -> std::unique_ptr<BackgroundUploadService> { return std::make_unique<IdleBackgroundUploadService>(); }};
const Provider<AudioSelfHeal> audioSelfHealProvider{"audioSelfHealProvider",
    [](ProviderScope &) -> std::unique_ptr<AudioSelfHeal> { return std::make_unique<IdleAudioSelfHeal>(); }};
const Provider<AudioImportNotifier> audioImportProvider{"audioImportProvider",
    [](ProviderScope &) -> std::unique_ptr<AudioImportNotifier> { return std::make_unique<IdleAudioImportNotifier>(); }};
// Starts false. A second set(true) emits nothing, so the flag must go back to false before it can
// trigger again.
const Provider<FlagNotifier> openImportTriggerProvider{"openImportTriggerProvider",
    [](ProviderScope &) { return std::make_unique<FlagNotifier>(); }};

} // namespace corvella
