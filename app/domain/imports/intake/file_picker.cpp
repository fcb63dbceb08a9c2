#include "domain/imports/intake/file_picker.h"

namespace corvella {

FilePicker::~FilePicker() = default;

QCoro::Task<std::optional<PickedFile>> runOutsideAppLock(QCoro::Task<std::optional<PickedFile>> picking)
{
    co_return co_await std::move(picking);
}

} // namespace corvella
