#include "features/profile/desktop_photo_picker.h"

#include "domain/imports/intake/quick_file_picker.h"

#include <QQmlEngine>

#include <memory>

namespace corvella {

DesktopPhotoPicker::DesktopPhotoPicker(QQmlEngine *engine, QObject *parent)
    : ProfilePhotoPicker(parent)
    , m_engine(engine)
{
}

QCoro::Task<std::optional<QString>> DesktopPhotoPicker::pick()
{
    // The dialog lives for the whole wait, whatever happens to this object meanwhile.
    auto picker = std::make_shared<QuickFilePicker>(m_engine.data());
    const std::optional<PickedFile> picked = co_await picker->pick(PickKind::image);
    if (!picked)
        co_return std::nullopt;
    co_return picked->path;
}

} // namespace corvella
