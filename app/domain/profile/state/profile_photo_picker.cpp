/*
 * Provides the default picker, whose request fails through the returned task.
 */
#include "domain/profile/state/profile_photo_picker.h"

#include <stdexcept>

namespace corvella {

QCoro::Task<std::optional<QString>> ProfilePhotoPicker::pick()
{
    throw std::runtime_error("profile photo: no picture dialog here");
    // Never reached, but it makes pick a coroutine, so the throw surfaces on awaiting.
    co_return std::nullopt;
}

const Provider<ProfilePhotoPicker> profilePhotoPickerProvider{"profilePhotoPickerProvider", [](ProviderScope &) {
    return std::make_unique<ProfilePhotoPicker>();
}};

} // namespace corvella
