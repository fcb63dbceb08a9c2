/*
 * Answers the store's questions with fixed values and without waiting on anything; only the time
 * varies.
 */
#include "domain/audio/store/standalone_audio_surroundings.h"

#include "core/services/app_config.h"

namespace corvella {

StandaloneAudioSurroundings::StandaloneAudioSurroundings(std::function<Timestamp()> clock)
    : m_clock(std::move(clock))
{
}

QCoro::Task<QSet<QString>> StandaloneAudioSurroundings::queuedUploadNoteIds()
{
    co_return QSet<QString>();
}

QSet<QString> StandaloneAudioSurroundings::notYetUploadedNoteIds() const
{
    return {};
}

QCoro::Task<> StandaloneAudioSurroundings::invalidateWaveform(QString)
{
    co_return;
}

int StandaloneAudioSurroundings::uploadAudioKbps() const
{
    return AppConfig::kDefaultBitRate;
}

Timestamp StandaloneAudioSurroundings::now() const
{
    // An empty std::function tests false, so a store built without a clock reads the system time;
    // calling it unchecked would throw std::bad_function_call.
    return m_clock ? m_clock() : Timestamp::now().toLocal();
}

} // namespace corvella
