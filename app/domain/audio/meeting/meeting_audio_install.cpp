/*
 * Makes the scope's meeting audio provider build an object that uses the host's audio channel and
 * the scope's own FFmpeg runner.
 */
#include "domain/audio/meeting/meeting_audio_install.h"

#include "core/providers/platform_providers.h"
#include "domain/audio/meeting/host_meeting_audio.h"
#include "host_channels/host_channels.h"
#include "providers/provider_scope.h"

namespace corvella {

void installHostMeetingAudio(ProviderScope &scope, HostChannels &channels)
{
    // The factory below keeps this plain pointer and uses it later, so the channel must still
    // exist whenever the provider builds its object.
    HostChannel *channel = &channels.appEnd(HostChannels::audio);
    scope.overrideWith(macMeetingAudioProvider, [channel](ProviderScope &owner) -> std::unique_ptr<MacMeetingAudio> {
        return std::make_unique<HostMeetingAudio>(*channel, owner.read(ffmpegRunnerProvider));
    });
}

} // namespace corvella
