/*
 * Null implementation of the meeting capture: its coroutines complete without suspending, so a
 * caller can await the same start, stop and mix sequence when nothing is captured.
 */
#include "domain/audio/recorder/mac_meeting_audio.h"

#include "providers/provider_scope.h"

namespace corvella {

QCoro::Task<void> MacMeetingAudio::start(QString)
{
    co_return;
}

QCoro::Task<std::optional<MeetingCapture>> MacMeetingAudio::stop()
{
    // No capture means the caller has nothing to hand to mixInto.
    co_return std::nullopt;
}

QCoro::Task<void> MacMeetingAudio::pause()
{
    co_return;
}

QCoro::Task<void> MacMeetingAudio::resume()
{
    co_return;
}

QCoro::Task<QString> MacMeetingAudio::mixInto(QString micPath, MeetingCapture)
{
    co_return micPath;
}

QCoro::Task<bool> MacMeetingAudio::heardSoFar()
{
    co_return false;
}

const Provider<MacMeetingAudio> macMeetingAudioProvider{
    "macMeetingAudioProvider", [](ProviderScope &) { return std::make_unique<MacMeetingAudio>(); }};

} // namespace corvella
