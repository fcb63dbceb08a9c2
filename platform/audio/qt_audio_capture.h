#pragma once

#include "audio/audio_capture.h"

#include <QAudioFormat>
#include <QPointer>

#include <memory>

class QAudioDevice;
class QAudioSource;
class QIODevice;

namespace corvella {

class QtAudioInputDevices;

// The system's default input through QAudioSource: 32 kHz mono when the device offers it, else the device's
// nearest format. Blocks are always 16-bit; other sample formats are converted as they arrive. The default is
// the one the device list follows when given, else Qt's.
class QtAudioCapture : public AudioCapture
{
    Q_OBJECT

public:
    explicit QtAudioCapture(PcmFormat wanted = {}, const QtAudioInputDevices *devices = nullptr,
                            QObject *parent = nullptr);
    ~QtAudioCapture() override;

    void start() override;
    void suspend() override;
    void resume() override;
    void stop() override;
    PcmFormat format() const override { return m_format; }

    // The format to open the device with: the wanted one when supported, else the rate and channel count
    // moved into the device's range, else the device's preferred format.
    static QAudioFormat nearestFormat(const QAudioDevice &device, PcmFormat wanted);
    // Samples of the given format as 16-bit samples.
    static QByteArray toInt16(const QByteArray &samples, QAudioFormat::SampleFormat format);

private:
    void readAvailable();
    void onStateChanged();

    QPointer<const QtAudioInputDevices> m_devices;
    PcmFormat m_wanted;
    PcmFormat m_format;
    QAudioFormat::SampleFormat m_sampleFormat = QAudioFormat::Int16;
    std::unique_ptr<QAudioSource> m_source;
    QPointer<QIODevice> m_input;
    QByteArray m_partialFrame;
    bool m_stopping = false;
};

} // namespace corvella
