#pragma once

#include "domain/audio/store/local_audio_surroundings.h"

#include <functional>

namespace corvella {

// The surroundings of a store that stands alone: no uploads are owed, no waveforms are kept, the bit rate is
// the built-in one and the clock is this device's local time unless another is given.
class StandaloneAudioSurroundings : public LocalAudioSurroundings
{
public:
    explicit StandaloneAudioSurroundings(std::function<Timestamp()> clock = {});

    QCoro::Task<QSet<QString>> queuedUploadNoteIds() override;
    QSet<QString> notYetUploadedNoteIds() const override;
    QCoro::Task<> invalidateWaveform(QString noteId) override;
    int uploadAudioKbps() const override;
    Timestamp now() const override;

private:
    std::function<Timestamp()> m_clock;
};

} // namespace corvella
