/*
 * Looks shortcuts up in a table keyed by keysym and exact modifiers; a combination that is not
 * listed gives nothing, while a listed empty name is returned.
 */
#pragma once

#include "host/platform/system_shortcuts.h"

#include <QHash>
#include <QPair>

namespace corvella {

// The desktop's shortcuts a test lists.
class FakeSystemShortcuts final : public SystemShortcuts
{
public:
    QHash<QPair<quint32, quint32>, QString> names;
    std::optional<QString> nameOf(quint32 keysym, quint32 modifiers) const override
    {
        const auto found = names.constFind({keysym, modifiers});
        return found == names.cend() ? std::nullopt : std::optional<QString>(*found);
    }
};

} // namespace corvella
