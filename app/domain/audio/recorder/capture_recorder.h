#pragma once

#include "audio/audio_capture.h"
#include "audio/audio_input_devices.h"
#include "domain/audio/recorder/mic_recorder.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace corvella {

class FfmpegJob;
class FfmpegRunner;

// The desktop's recorder: PCM from an audio capture, encoded by an FFmpeg process fed on its standard input and
// writing AAC-LC in MP4 straight to the take's file. The encoder is a process of its own, so if the app dies
// mid-take it sees its input close and still completes the file. Pausing suspends the capture and writes no
// samples until resumed. At a chunk cut the input stays open and what it gives meanwhile opens the next part;
// after a final stop the caller releases the recorder, which closes the input. The desktop asks no microphone
// permission: the answer is always granted, and a missing input fails the start (AudioCaptureError).
//
// Each take opens the system's default input as it is then, and a take follows the default while it runs:
// when the device list names another default, the input reopens there and the encoder goes on with what it
// gives (after a pause, at the resume). An input that cannot open, or that records another format than the
// running encoder reads, leaves the take where it is until the next part.
class CaptureRecorder : public MicRecorder
{
    Q_OBJECT

public:
    // findDevices gives the system's inputs (none: the default is not followed); asked at the first take.
    CaptureRecorder(std::shared_ptr<const FfmpegRunner> runner, AudioCaptureFactory makeCapture,
                    std::function<AudioInputDevices *()> findDevices = {}, QObject *parent = nullptr);
    ~CaptureRecorder() override;

    QCoro::Task<bool> hasPermission(bool prompt) override;
    void start(const RecorderConfig &config, const QString &path) override;
    void stop() override;
    void pause() override;
    void resume() override;
    double takeLevelDbfs() override;
    qint64 audioBytesTaken() const override;
    void release() override;

    // The encoder's arguments for PCM of the given format and a take's configuration (before its output).
    static QStringList encoderArguments(const PcmFormat &input, const RecorderConfig &config);

private:
    void watchDevices();
    QByteArray defaultInput() const;
    void openCapture();
    void attachCapture(std::unique_ptr<AudioCapture> capture);
    // Moves the input to the default input when that changed; sameFormat while an encoder reads the input.
    void switchInput(bool sameFormat);
    void onBlock(const PcmBlock &block);
    void onInputEnded();
    void onEncoderFinished();
    void dropCapture();
    void dropEncoder();

    std::shared_ptr<const FfmpegRunner> m_runner;
    AudioCaptureFactory m_makeCapture;
    std::function<AudioInputDevices *()> m_findDevices;
    QPointer<AudioInputDevices> m_devices;
    std::unique_ptr<AudioCapture> m_capture;
    // The default input when the capture opened.
    QByteArray m_captureInput;
    std::unique_ptr<FfmpegJob> m_encoder;
    QString m_path;
    QByteArray m_carryOver;
    PcmFormat m_carryOverFormat;
    // What the part's encoder had taken when it went away; the running encoder's own count otherwise.
    qint64 m_bytesTaken = 0;
    int m_peak = 0;
    bool m_paused = false;
    bool m_stopping = false;
};

} // namespace corvella
