// Tests link the media classes themselves rather than loading the media module beside the app library: the
// module takes its base classes from that library, which a test built from the app's parts does not load.
#include "audio/qt_media_backend.h"

namespace {

const bool builtIn = [] {
    corvella::useBuiltInMediaBackend(corvella::qtMediaBackend());
    return true;
}();

} // namespace
