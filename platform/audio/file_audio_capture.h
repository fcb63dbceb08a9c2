#pragma once

#include "audio/audio_capture.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace corvella {

class FfmpegJob;
class FfmpegRunner;

// A stand-in for a microphone that plays a file: any file FFmpeg reads, decoded through the runner to PCM in
// the wanted format. Delivers in real time or as fast as it decodes, and can be made to stall (deliver nothing
// while staying open) or to end, the way a real input sometimes does. For tests and benchmarks.
class FileAudioCapture : public AudioCapture
{
    Q_OBJECT

public:
    enum class Pacing { RealTime, AsFastAsPossible };

    FileAudioCapture(const FfmpegRunner &runner, QString path, Pacing pacing, PcmFormat format = {},
                     QObject *parent = nullptr);
    ~FileAudioCapture() override;

    // Throws AudioCaptureError when the file cannot be named to FFmpeg; a file that does not decode reports
    // failed() once the decoder gives up.
    void start() override;
    void suspend() override;
    void resume() override;
    void stop() override;
    PcmFormat format() const override { return m_format; }

    // While stalled nothing is delivered and the file's place is kept; the input does not end.
    void setStalled(bool stalled);
    // Ends the input now, as a device that goes away: ended() follows, and nothing more is delivered.
    void endNow();

    // Bytes delivered so far.
    qint64 deliveredBytes() const { return m_delivered; }

private:
    bool delivering() const { return m_started && !m_stopped && !m_suspended && !m_stalled; }
    void deliver(qint64 byteCount);
    void onDecoded(const QByteArray &bytes);
    void onDecoderFinished();
    void onTick();
    void pauseClock();
    void resumeClock();
    void endIfDrained();

    const FfmpegRunner &m_runner;
    QString m_path;
    Pacing m_pacing;
    PcmFormat m_format;
    std::unique_ptr<FfmpegJob> m_decoder;
    QByteArray m_pending;
    qint64 m_delivered = 0;
    bool m_decoderDone = false;
    bool m_started = false;
    bool m_stopped = false;
    bool m_suspended = false;
    bool m_stalled = false;
    // Real-time pacing: audio time owed is the running time of the clock, which stands still while nothing
    // may be delivered.
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_clockBankedMs = 0;
    qint64 m_pacedBytes = 0;
};

} // namespace corvella
