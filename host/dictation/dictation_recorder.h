#pragma once

#include "audio/audio_capture.h"

#include <QtGlobal>

#include <memory>
#include <mutex>
#include <vector>

namespace corvella {

class MonoResampler;

// The microphone for dictation: the take's audio as 16 kHz mono 16-bit samples kept in memory, a smoothed
// level for the overlay and a count of loud blocks that tells early whether anyone speaks. The sound server
// is asked for 16 kHz mono; an input that can only give another rate is converted here, by the host's audio
// module's resampler. start and stop run on the controller's audio thread (blocks arrive there too); the three
// reads may come from any thread.
class DictationRecorder
{
public:
    static constexpr int kRate = 16000;
    // A block is about 43 ms: 2048 frames at the device's rate, or as long at 16 kHz.
    static constexpr qsizetype kBlockFrames = 2048;
    static constexpr qsizetype kBlockFramesAtOutputRate = 683;

    // The factory makes the input at each start, in the thread of the start.
    explicit DictationRecorder(AudioCaptureFactory makeCapture);
    ~DictationRecorder();
    DictationRecorder(const DictationRecorder &) = delete;
    DictationRecorder &operator=(const DictationRecorder &) = delete;

    // Empties the take and starts capturing. Throws DictationError ("No microphone input" when there is no
    // input or it reports no format).
    void start();
    // Closes the input; the take's samples, level and count stay readable.
    void stop();
    bool running() const { return m_capture != nullptr; }

    float level() const;
    qint64 voicedFrames() const;
    std::vector<qint16> samples() const;

    // One stretch of captured audio, as the input delivers it (public for the tests of the block arithmetic).
    void handle(const PcmBlock &block);

private:
    void openConverter(PcmFormat format);
    void handleWholeBlock(const qint16 *frames, qsizetype count, int channels);

    AudioCaptureFactory m_makeCapture;
    std::unique_ptr<AudioCapture> m_capture;
    // Set at each start before the first block and read only on the audio thread afterwards: not locked.
    PcmFormat m_format;
    std::unique_ptr<MonoResampler> m_resampler;
    qsizetype m_blockFrames = kBlockFrames;
    std::vector<qint16> m_partial;
    std::vector<qint16> m_mono;
    std::vector<qint16> m_converted;

    // Held only to reset, to update the level and count, to append one block and for each read.
    mutable std::mutex m_lock;
    std::vector<qint16> m_samples;
    float m_level = 0;
    qint64 m_voicedFrames = 0;
};

} // namespace corvella
