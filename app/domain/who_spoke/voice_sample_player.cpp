/*
 * Default behaviour of voice samples until a real player takes over: a request to play only writes
 * a log line, and a pause does nothing.
 */
#include "domain/who_spoke/voice_sample_player.h"

#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

VoiceSamplePlayer::~VoiceSamplePlayer() = default;

void VoiceSamplePlayer::playFrom(Note, qint64)
{
    logLine(QStringLiteral("WhoSpoke"), QStringLiteral("no note player installed for voice samples"));
}

void VoiceSamplePlayer::pause(QString)
{
}

const Provider<VoiceSamplePlayer> voiceSamplePlayerProvider{
    "voiceSamplePlayerProvider", [](ProviderScope &) { return std::make_unique<VoiceSamplePlayer>(); }};

} // namespace corvella
