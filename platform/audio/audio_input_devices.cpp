/*
 * Defines the interface's virtual destructor out of line, once for every includer.
 */
#include "audio/audio_input_devices.h"

namespace corvella {

AudioInputDevices::~AudioInputDevices() = default;

} // namespace corvella
