#pragma once

#include "host/dictation/dictation_clash_source.h"

namespace corvella {

class SystemShortcuts;

// Key clashes as this desktop shows them: a shortcut the desktop itself uses. The list of clashes the app
// shows is not kept here.
class DesktopClashSource final : public DictationClashSource
{
public:
    // Not owned; kept by the caller for this object's life.
    explicit DesktopClashSource(const SystemShortcuts &system) : m_system(system) { }
    std::optional<QString> systemShortcut(const DictationShortcut &shortcut) const override;

private:
    const SystemShortcuts &m_system;
};

} // namespace corvella
