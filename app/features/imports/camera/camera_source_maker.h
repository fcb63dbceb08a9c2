#pragma once

#include "audio/camera_source.h"
#include "providers/provider.h"

#include <memory>

namespace corvella {

// Makes the camera a camera page drives: the media module's, unless a test gives one of its own.
class CameraSourceMaker
{
public:
    virtual ~CameraSourceMaker();
    virtual std::unique_ptr<CameraSource> make();
};

extern const Provider<CameraSourceMaker> cameraSourceMakerProvider;

} // namespace corvella
