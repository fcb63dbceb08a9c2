#include "host/dictation/desktop_clash_source.h"

#include "host/platform/system_shortcuts.h"

namespace corvella {

std::optional<QString> DesktopClashSource::systemShortcut(const DictationShortcut &shortcut) const
{
    const std::optional<quint32> keysym = shortcut.keysym();
    if (!keysym)
        return std::nullopt;
    return m_system.nameOf(*keysym, shortcut.desktopModifiers());
}

} // namespace corvella
