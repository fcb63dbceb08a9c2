/*
 * Answers from a preset program list and a shortcut table keyed by keysym and modifiers.
 */
#pragma once

#include "host/platform/desktop_facts.h"

#include <QHash>
#include <QPair>

namespace corvella {

// The programs and shortcuts a test lists.
class FakeDesktopFacts final : public DesktopFacts
{
public:
    QList<RunningProgram> programs;
    QHash<QPair<quint32, quint32>, QString> shortcuts;
    // Mutable because runningPrograms() is const; shortcut lookups are not counted.
    mutable int reads = 0;

    QList<RunningProgram> runningPrograms() const override
    {
        ++reads;
        return programs;
    }
    std::optional<QString> systemShortcut(quint32 keysym, quint32 modifiers) const override
    {
        const auto found = shortcuts.constFind({keysym, modifiers});
        // A stored empty text is still a shortcut; only an absent key gives nothing.
        return found == shortcuts.cend() ? std::nullopt : std::optional<QString>(*found);
    }
};

} // namespace corvella
