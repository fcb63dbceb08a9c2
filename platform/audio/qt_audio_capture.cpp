/*
 * Records from an audio input and passes the sound on as blocks of whole 16-bit frames. start()
 * picks a device and a format, opens the source and ties its readyRead to readAvailable(), which
 * cuts the bytes at a frame boundary, converts them through toInt16() and emits them.
 * onStateChanged() turns a stop that nobody asked for into ended() or failed(). The source pointer
 * doubles as the running flag: start() does nothing while it is set, and stop(), suspend() and
 * resume() do nothing while it is empty.
 */
#include "audio/qt_audio_capture.h"

#include "audio/qt_audio_input_devices.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace corvella {

QtAudioCapture::QtAudioCapture(PcmFormat wanted, const QtAudioInputDevices *devices, QObject *parent)
    : AudioCapture(parent)
    , m_devices(devices)
    , m_wanted(wanted)
{
}

QtAudioCapture::~QtAudioCapture()
{
    stop();
}

QAudioFormat QtAudioCapture::nearestFormat(const QAudioDevice &device, PcmFormat wanted)
{
    QAudioFormat format;
    format.setSampleRate(wanted.sampleRate);
    format.setChannelCount(wanted.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(format)) {
        return format;
    }
    // A wanted 32000 Hz on a device that takes 44100 to 48000 Hz becomes 44100 here.
    format.setSampleRate(std::clamp(wanted.sampleRate, device.minimumSampleRate(), device.maximumSampleRate()));
    format.setChannelCount(std::clamp(wanted.channels, device.minimumChannelCount(), device.maximumChannelCount()));
    if (!device.supportedSampleFormats().contains(QAudioFormat::Int16)) {
        format.setSampleFormat(device.preferredFormat().sampleFormat());
    }
    // Each value is now in range by itself, but the device may still refuse the combination, so it
    // is asked again.
    if (device.isFormatSupported(format)) {
        return format;
    }
    return device.preferredFormat();
}

QByteArray QtAudioCapture::toInt16(const QByteArray &samples, QAudioFormat::SampleFormat format)
{
    if (format == QAudioFormat::Int16) {
        return samples;
    }
    // Int32 and Float both take 4 bytes a sample. The division below rounds down, so bytes short
    // of a whole sample at the end are left out.
    const int width = format == QAudioFormat::UInt8 ? 1 : 4;
    const qsizetype count = samples.size() / width;
    QByteArray out(count * 2, Qt::Uninitialized);
    const char *in = samples.constData();
    for (qsizetype i = 0; i < count; ++i) {
        qint16 value = 0;
        switch (format) {
        case QAudioFormat::UInt8:
            // Unsigned 8-bit samples rest at 128: 128 becomes 0, 0 becomes -32768 and 255 becomes
            // 32512.
            value = qint16((int(quint8(in[i])) - 128) << 8);
            break;
        case QAudioFormat::Int32:
            value = qint16(qFromLittleEndian<qint32>(in + 4 * i) >> 16);
            break;
        case QAudioFormat::Float: {
            const float sample = qFromLittleEndian<float>(in + 4 * i);
            // Clamped before scaling, since a sample beyond 1.0 would not fit 16 bits: 0.5 becomes
            // 16384 and 1.7 becomes 32767.
            value = qint16(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
            break;
        }
        default:
            break;
        }
        qToLittleEndian(value, out.data() + 2 * i);
    }
    return out;
}

void QtAudioCapture::start()
{
    if (m_source) {
        return;
    }
    const QAudioDevice device = m_devices ? m_devices->defaultDevice() : QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        throw AudioCaptureError(AudioCaptureError::Kind::NoInputDevice, "no audio input device is available");
    }
    const QAudioFormat format = nearestFormat(device, m_wanted);
    // A valid format has at least one channel, which keeps the frame size that readAvailable()
    // divides by above 0.
    if (!format.isValid() || format.sampleFormat() == QAudioFormat::Unknown) {
        throw AudioCaptureError(AudioCaptureError::Kind::CannotOpen,
                                "the audio input offers no format that can be recorded");
    }
    m_sampleFormat = format.sampleFormat();
    m_format = PcmFormat{format.sampleRate(), format.channelCount()};
    m_source = std::make_unique<QAudioSource>(device, format);
    m_stopping = false;
    connect(m_source.get(), &QAudioSource::stateChanged, this, &QtAudioCapture::onStateChanged);
    m_input = m_source->start();
    if (!m_input || m_source->error() != QAudio::NoError) {
        // With the source let go, a later start() tries again instead of returning early.
        m_source.reset();
        throw AudioCaptureError(AudioCaptureError::Kind::CannotOpen, "the audio input could not be opened");
    }
    connect(m_input, &QIODevice::readyRead, this, &QtAudioCapture::readAvailable);
}

void QtAudioCapture::suspend()
{
    if (m_source) {
        m_source->suspend();
    }
}

void QtAudioCapture::resume()
{
    if (m_source) {
        m_source->resume();
    }
}

void QtAudioCapture::stop()
{
    if (!m_source) {
        return;
    }
    m_stopping = true;
    // Disconnected before the source is stopped, so that a stop asked for here is not reported as
    // ended() or failed().
    m_source->disconnect(this);
    if (m_input) {
        m_input->disconnect(this);
    }
    m_source->stop();
    m_source.reset();
    // Left-over bytes belong to the old stream; put before the next one they would shift its
    // samples.
    m_partialFrame.clear();
}

void QtAudioCapture::readAvailable()
{
    if (!m_input) {
        return;
    }
    QByteArray bytes = m_partialFrame + m_input->readAll();
    const int width = m_sampleFormat == QAudioFormat::UInt8 ? 1 : (m_sampleFormat == QAudioFormat::Int16 ? 2 : 4);
    const qsizetype frame = qsizetype(width) * m_format.channels;
    // A read may end inside a frame. With 16-bit stereo a frame is 4 bytes: of 10 bytes, 8 go out
    // now and 2 wait in m_partialFrame for the next read.
    const qsizetype whole = bytes.size() - bytes.size() % frame;
    m_partialFrame = bytes.mid(whole);
    bytes.truncate(whole);
    if (bytes.isEmpty()) {
        return;
    }
    Q_EMIT blockCaptured(PcmBlock{toInt16(bytes, m_sampleFormat), m_format});
}

void QtAudioCapture::onStateChanged()
{
    if (!m_source || m_stopping || m_source->state() != QAudio::StoppedState) {
        return;
    }
    const QAudio::Error error = m_source->error();
    if (error == QAudio::NoError) {
        Q_EMIT ended();
    } else {
        Q_EMIT failed(error == QAudio::OpenError ? QStringLiteral("the audio input could not be opened")
                                                 : QStringLiteral("the audio input stopped with an error"));
    }
}

} // namespace corvella
