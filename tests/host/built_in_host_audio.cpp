// Test programs link the host's audio parts themselves rather than loading the module beside the host program:
// the module takes its sound server's base class from the program that loads it, which these do not export.
#include "host/audio_module/desktop_host_audio.h"
#include "host/platform/host_audio_module.h"

namespace {

const bool builtIn = [] {
    corvella::useBuiltInHostAudio(corvella::DesktopHostAudio::instance());
    return true;
}();

} // namespace
