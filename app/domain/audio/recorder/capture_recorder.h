#pragma once

#include "audio/audio_capture.h"
#include "domain/audio/recorder/mic_recorder.h"

#include <memory>

namespace corvella {

class FfmpegJob;
class FfmpegRunner;

// The desktop's recorder: PCM from an audio capture, encoded by an FFmpeg process fed on its standard input and
// writing AAC-LC in MP4 straight to the take's file. The encoder is a process of its own, so if the app dies
// mid-take it sees its input close and still completes the file. Pausing suspends the capture and writes no
// samples until resumed. At a chunk cut the input stays open and what it gives meanwhile opens the next part;
// after a final stop the caller releases the recorder, which closes the input. The desktop asks no microphone permission: the answer is always granted, and a
// missing input fails the start (AudioCaptureError).
class CaptureRecorder : public MicRecorder
{
    Q_OBJECT

public:
    CaptureRecorder(std::shared_ptr<const FfmpegRunner> runner, AudioCaptureFactory makeCapture,
                    QObject *parent = nullptr);
    ~CaptureRecorder() override;

    QCoro::Task<bool> hasPermission(bool prompt) override;
    void start(const RecorderConfig &config, const QString &path) override;
    void stop() override;
    void pause() override;
    void resume() override;
    double takeLevelDbfs() override;
    void release() override;

    // The encoder's arguments for PCM of the given format and a take's configuration (before its output).
    static QStringList encoderArguments(const PcmFormat &input, const RecorderConfig &config);

private:
    void onBlock(const PcmBlock &block);
    void onInputEnded();
    void onEncoderFinished();
    void dropCapture();
    void dropEncoder();

    std::shared_ptr<const FfmpegRunner> m_runner;
    AudioCaptureFactory m_makeCapture;
    std::unique_ptr<AudioCapture> m_capture;
    std::unique_ptr<FfmpegJob> m_encoder;
    QString m_path;
    QByteArray m_carryOver;
    PcmFormat m_carryOverFormat;
    int m_peak = 0;
    bool m_paused = false;
    bool m_stopping = false;
};

} // namespace corvella
