/*
 * Keeps the ids of the audio inputs and one chosen default, and emits changed() when either
 * differs from before. Qt's own signal, the sound server's report and a delayed second look all
 * end in refresh(), which reads Qt's list afresh. defaultDevice() then finds the device behind the
 * stored id.
 */
#include "audio/qt_audio_input_devices.h"

#if CORVELLA_HAVE_PULSE
#include "audio/pulse_default_source.h"
#endif

namespace corvella {

namespace {

constexpr int kLookAgainMs = 500;

} // namespace

QtAudioInputDevices::QtAudioInputDevices(QObject *parent)
    : AudioInputDevices(parent)
{
    m_lookAgain.setSingleShot(true);
    m_lookAgain.setInterval(kLookAgainMs);
    connect(&m_lookAgain, &QTimer::timeout, this, &QtAudioInputDevices::refresh);
    connect(&m_media, &QMediaDevices::audioInputsChanged, this, &QtAudioInputDevices::refresh);
#if CORVELLA_HAVE_PULSE
    m_server = std::make_unique<PulseDefaultSource>();
    connect(m_server.get(), &PulseDefaultSource::changed, this, [this] {
        refresh();
        // Starting a running timer begins its wait again, so a burst of reports leads to one late
        // look, 500 ms after the last of them.
        m_lookAgain.start();
    });
#endif
    refresh();
}

QtAudioInputDevices::~QtAudioInputDevices() = default;

QAudioDevice QtAudioInputDevices::defaultDevice() const
{
    if (m_default.isEmpty())
        return {};
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    for (const QAudioDevice &device : inputs) {
        if (device.id() == m_default)
            return device;
    }
    return {};
}

void QtAudioInputDevices::refresh()
{
    QList<QByteArray> ids;
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    for (const QAudioDevice &device : inputs)
        ids << device.id();
    // The server's default where it named one that Qt lists, else Qt's own.
    QByteArray chosen;
#if CORVELLA_HAVE_PULSE
    if (m_server && m_server->known() && ids.contains(m_server->name()))
        chosen = m_server->name();
#endif
    if (chosen.isEmpty()) {
        const QByteArray qtDefault = QMediaDevices::defaultAudioInput().id();
        if (ids.contains(qtDefault))
            chosen = qtDefault;
        else if (!ids.isEmpty())
            chosen = ids.constFirst();
    }
    // The order of the ids counts too: the same inputs listed in another order are reported as a
    // change.
    if (ids == m_ids && chosen == m_default)
        return;
    m_ids = ids;
    m_default = chosen;
    Q_EMIT changed();
}

} // namespace corvella
