#pragma once

#include "audio/audio_capture.h"
#include "audio/audio_input_devices.h"
#include "audio/audio_player.h"
#include "audio/camera_source.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace corvella {

// Reads a media file's length with the media framework.
class MediaLengthProbe : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~MediaLengthProbe() override;

    // Opens the file; lengthRead follows once, during the call or later (or never, when the framework hangs).
    virtual void open(const QString &path) = 0;

Q_SIGNALS:
    // The length in seconds; none when the file cannot be opened or reports no positive length.
    void lengthRead(std::optional<double> seconds);
};

// What Qt Multimedia does for the app: playing files and sounds, the microphone, the camera, reading a length.
// It lives in a module of its own, loaded the first time one of them is asked for, so that a start (which plays
// and records nothing) loads neither Qt Multimedia nor the sound server's client and the codecs they bring.
class MediaBackend
{
public:
    virtual ~MediaBackend() = default;

    virtual std::unique_ptr<AudioPlayer> makePlayer() = 0;
    // Short PCM WAV sounds straight to the output, also where the media framework is incomplete.
    virtual std::unique_ptr<AudioPlayer> makeSoundPlayer() = 0;
    // The system's default input, as inputDevices() names it when the capture starts, in the wanted format
    // where the input offers it (else the nearest one it does).
    virtual std::unique_ptr<AudioCapture> makeMicrophone(PcmFormat wanted) = 0;
    // The system's inputs, followed while the process lives; made in the thread of the first caller.
    virtual AudioInputDevices &inputDevices() = 0;
    virtual std::unique_ptr<MediaLengthProbe> makeLengthProbe() = 0;
    // The system's default camera, not yet started.
    virtual std::unique_ptr<CameraSource> makeCamera() = 0;
};

// The module's entry point: `MediaBackend *corvella_media_backend()`, the backend living as long as the process.
inline constexpr char kMediaModuleEntry[] = "corvella_media_backend";
// The module's name, without the platform's prefix and suffix; it lies beside the library that loads it.
inline constexpr char kMediaModuleName[] = "corvella_media";

// The media module's player, sound player and input. Where the module cannot be loaded (the reason is logged
// once), the player refuses every source and the input refuses to start, each saying why.
std::unique_ptr<AudioPlayer> makeMediaPlayer();
std::unique_ptr<AudioPlayer> makeSoundPlayer();
std::unique_ptr<AudioCapture> makeMicrophoneCapture();
// The same input in the wanted format where it offers it (else the nearest one it does).
std::unique_ptr<AudioCapture> makeMicrophoneCaptureAt(PcmFormat wanted);
// The media module's camera; where the module cannot be loaded, one whose every start fails.
std::unique_ptr<CameraSource> makeCameraSource();
// None where the module cannot be loaded.
std::unique_ptr<MediaLengthProbe> makeMediaLengthProbe();
// The system's inputs; none where the module cannot be loaded.
AudioInputDevices *audioInputDevices();

// A backend built into the program, used instead of the module: for programs that link the media classes
// themselves (tests). Takes effect only before the first request above.
void useBuiltInMediaBackend(MediaBackend &backend);

} // namespace corvella
