// The host's audio module: its parts that need the sound server's client, the media framework, the resampler
// and the FLAC encoder, in a library of their own that the program loads when it first asks for one of them
// (see host/platform/host_audio.h).
#include "host/audio_module/desktop_host_audio.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT corvella::HostAudio *corvella_host_audio()
{
    return &corvella::DesktopHostAudio::instance();
}
