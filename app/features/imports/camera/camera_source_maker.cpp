/*
 * Supplies camera sources through a provider, so that the virtual make() can be replaced by
 * overriding the provider instead of changing the code that asks for a camera.
 */
#include "features/imports/camera/camera_source_maker.h"

#include "audio/media_backend.h"
#include "providers/provider_scope.h"

namespace corvella {

CameraSourceMaker::~CameraSourceMaker() = default;

std::unique_ptr<CameraSource> CameraSourceMaker::make()
{
    return makeCameraSource();
}

const Provider<CameraSourceMaker> cameraSourceMakerProvider{"cameraSourceMakerProvider", [](ProviderScope &) {
    return std::make_unique<CameraSourceMaker>();
}};

} // namespace corvella
