/*
 * Hands out the Qt versions of the media classes through one backend object, and reads a media
 * file's length without playing it. For the length, open() loads the file into a muted player, and
 * whichever of duration, status or error speaks first goes through answer(). The make functions
 * give the caller a new object each time, while the microphones and inputDevices() share one
 * device list.
 */
#include "audio/qt_media_backend.h"

#include "audio/media_backend_check.h"
#include "audio/qt_audio_capture.h"
#include "audio/qt_audio_input_devices.h"
#include "audio/qt_audio_player.h"
#include "audio/qt_camera_source.h"
#include "audio/wav_sound_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace corvella {

QtMediaLengthProbe::QtMediaLengthProbe(QObject *parent)
    : MediaLengthProbe(parent)
{
}

QtMediaLengthProbe::~QtMediaLengthProbe()
{
    if (m_player) {
        // Disconnected first, so that emptying the source sends no more status or duration changes
        // here.
        QObject::disconnect(m_player.get(), nullptr, this, nullptr);
        m_player->setSource(QUrl());
    }
}

void QtMediaLengthProbe::answer(std::optional<double> seconds)
{
    // Duration and status may both report the same length, and the first one wins. The flag is not
    // set back, so a probe answers for one file only.
    if (m_answered)
        return;
    m_answered = true;
    emit lengthRead(seconds);
}

void QtMediaLengthProbe::open(const QString &path)
{
    if (!missingMediaElements().isEmpty()) {
        answer(std::nullopt);
        return;
    }
    // The framework builds no pipeline without an output; a muted one that never plays is enough to read the
    // length.
    m_output = std::make_unique<QAudioOutput>();
    m_output->setMuted(true);
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_output.get());
    QMediaPlayer *player = m_player.get();
    connect(player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        // A duration of 0 is not yet a length and is passed over; 1500 ms is answered as 1.5
        // seconds.
        if (ms > 0)
            answer(double(ms) / 1000);
    });
    connect(player, &QMediaPlayer::errorOccurred, this, [this] { answer(std::nullopt); });
    // A file loaded with its duration still at 0 gets no answer here; that is left to
    // durationChanged.
    connect(player, &QMediaPlayer::mediaStatusChanged, this, [this, player](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            answer(std::nullopt);
        else if (status == QMediaPlayer::LoadedMedia && player->duration() > 0)
            answer(double(player->duration()) / 1000);
    });
    // Set after the connections, so that what the player reports while loading is heard.
    player->setSource(QUrl::fromLocalFile(path));
}

namespace {

class QtMediaBackend : public MediaBackend
{
public:
    std::unique_ptr<AudioPlayer> makePlayer() override { return std::make_unique<QtAudioPlayer>(); }
    std::unique_ptr<AudioPlayer> makeSoundPlayer() override { return std::make_unique<WavSoundPlayer>(); }
    std::unique_ptr<AudioCapture> makeMicrophone(PcmFormat wanted) override
    {
        // The microphone gets the shared list, so it opens the same default input that
        // inputDevices() names.
        return std::make_unique<QtAudioCapture>(wanted, &devices());
    }
    AudioInputDevices &inputDevices() override { return devices(); }
    std::unique_ptr<MediaLengthProbe> makeLengthProbe() override { return std::make_unique<QtMediaLengthProbe>(); }
    std::unique_ptr<CameraSource> makeCamera() override { return std::make_unique<QtCameraSource>(); }

private:
    // Never destroyed: it lives as long as the process, past the application object that Qt's device list
    // needs while it is torn down.
    static QtAudioInputDevices &devices()
    {
        static QtAudioInputDevices *const list = new QtAudioInputDevices;
        return *list;
    }
};

} // namespace

MediaBackend &qtMediaBackend()
{
    static QtMediaBackend backend;
    return backend;
}

} // namespace corvella
