/*
 * Defines the camera interface's destructor out of line; derived classes do the filming.
 */
#include "audio/camera_source.h"

namespace corvella {

CameraSource::~CameraSource() = default;

} // namespace corvella
