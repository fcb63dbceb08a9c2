#pragma once

#include <QString>

#include <optional>

namespace corvella {

// The desktop's own keyboard shortcuts (switching windows, workspaces, keyboard languages, ...).
class SystemShortcuts
{
public:
    virtual ~SystemShortcuts() = default;
    // The name of the desktop's shortcut that uses this key with these modifiers (GlobalHotKeys' bits), if any.
    virtual std::optional<QString> nameOf(quint32 keysym, quint32 modifiers) const = 0;
};

} // namespace corvella
