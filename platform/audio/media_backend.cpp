#include "audio/media_backend.h"

#include "audio/unavailable_camera.h"
#include "audio/unavailable_media.h"
#include "logging/log.h"
#include "modules/module_folder.h"
#include "modules/module_parts.h"

#include <QDir>

namespace corvella {

MediaLengthProbe::~MediaLengthProbe() = default;

namespace {

// Returns a reference to the slot, so that the same function serves for reading and for setting
// it.
MediaBackend *&builtInBackend()
{
    static MediaBackend *backend = nullptr;
    return backend;
}

struct LoadedBackend
{
    MediaBackend *backend = nullptr;
    QString failure;
};

LoadedBackend loadModule()
{
    if (MediaBackend *builtIn = builtInBackend())
        return {builtIn, {}};
    // Never unloaded: the players and inputs it made, and their types, live in it.
    const ModuleParts<MediaBackend> loaded = partsOfModule<MediaBackend>(
        QDir(moduleFolder()).filePath(QString::fromLatin1(kMediaModuleName)), kMediaModuleEntry, QStringLiteral("media backend"));
    return {loaded.parts, loaded.failure};
}

const LoadedBackend &loadedBackend()
{
    // Initialised by the first caller, while callers on other threads wait. A failure is kept as
    // well: the load is not tried again, and the log line appears once.
    static const LoadedBackend loaded = [] {
        LoadedBackend result = loadModule();
        if (!result.backend)
            logLine(QStringLiteral("Media"), QStringLiteral("the media module could not be loaded: ") + result.failure);
        return result;
    }();
    return loaded;
}

// What the backend makes, or the stand-in that says why it cannot.
template<class Made, class StandIn>
std::unique_ptr<Made> madeByBackend(std::unique_ptr<Made> (MediaBackend::*make)())
{
    const LoadedBackend &loaded = loadedBackend();
    if (!loaded.backend)
        return std::make_unique<StandIn>(loaded.failure);
    return (loaded.backend->*make)();
}

} // namespace

void useBuiltInMediaBackend(MediaBackend &backend)
{
    // Only the address is kept, so the backend must outlive its use here.
    builtInBackend() = &backend;
}

std::unique_ptr<AudioPlayer> makeMediaPlayer()
{
    return madeByBackend<AudioPlayer, UnavailableAudioPlayer>(&MediaBackend::makePlayer);
}

std::unique_ptr<AudioPlayer> makeSoundPlayer()
{
    return madeByBackend<AudioPlayer, UnavailableAudioPlayer>(&MediaBackend::makeSoundPlayer);
}

std::unique_ptr<AudioCapture> makeMicrophoneCapture()
{
    return makeMicrophoneCaptureAt(PcmFormat{});
}

std::unique_ptr<AudioCapture> makeMicrophoneCaptureAt(PcmFormat wanted)
{
    // Written out because madeByBackend() takes only methods without arguments, and this one
    // passes the wanted format.
    const LoadedBackend &loaded = loadedBackend();
    if (!loaded.backend)
        return std::make_unique<UnavailableAudioCapture>(loaded.failure);
    return loaded.backend->makeMicrophone(wanted);
}

std::unique_ptr<CameraSource> makeCameraSource()
{
    return madeByBackend<CameraSource, UnavailableCamera>(&MediaBackend::makeCamera);
}

std::unique_ptr<MediaLengthProbe> makeMediaLengthProbe()
{
    const LoadedBackend &loaded = loadedBackend();
    return loaded.backend ? loaded.backend->makeLengthProbe() : nullptr;
}

AudioInputDevices *audioInputDevices()
{
    const LoadedBackend &loaded = loadedBackend();
    // The backend keeps ownership of this object; callers must not delete it.
    return loaded.backend ? &loaded.backend->inputDevices() : nullptr;
}

} // namespace corvella
