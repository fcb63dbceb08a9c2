#pragma once

namespace corvella {

class HostChannels;
class ProviderScope;

// The recorder captures the computer's own sound of a call through the host program's audio channel, and mixes
// it into each take.
void installHostMeetingAudio(ProviderScope &scope, HostChannels &channels);

} // namespace corvella
