#pragma once

#include "audio/audio_input_devices.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTimer>

#include <memory>

namespace corvella {

class PulseDefaultSource;

// The inputs as Qt Multimedia lists them. Qt's list learns of inputs that come and go, but on Linux its
// PulseAudio backend keeps the default it read first and announces no change, so there the server's own
// default is followed (PulseDefaultSource) and its events are what prompt a fresh look at Qt's list.
class QtAudioInputDevices : public AudioInputDevices
{
    Q_OBJECT

public:
    explicit QtAudioInputDevices(QObject *parent = nullptr);
    ~QtAudioInputDevices() override;

    QList<QByteArray> inputIds() const override { return m_ids; }
    QByteArray defaultInputId() const override { return m_default; }

    // The device of the default input; a null device when there is none.
    QAudioDevice defaultDevice() const;

private:
    void refresh();

    QMediaDevices m_media;
    std::unique_ptr<PulseDefaultSource> m_server;
    // Qt lists a new input a moment after the server announces it: looked at once more, a little later.
    QTimer m_lookAgain;
    QList<QByteArray> m_ids;
    QByteArray m_default;
};

} // namespace corvella
