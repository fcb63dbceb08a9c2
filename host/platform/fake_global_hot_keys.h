#pragma once

#include "host/platform/global_hot_keys.h"

#include <QMap>
#include <QPair>
#include <QSet>

namespace corvella {

// Combinations registered in memory; those a test marks as another program's cannot be had.
class FakeGlobalHotKeys final : public GlobalHotKeys
{
public:
    QSet<QPair<quint32, quint32>> takenByOthers;
    QMap<int, QPair<quint32, quint32>> registered;

    bool add(int id, quint32 keysym, quint32 modifiers) override
    {
        registered.remove(id);
        if (takenByOthers.contains({keysym, modifiers}))
            return false;
        registered.insert(id, {keysym, modifiers});
        return true;
    }
    void remove(int id) override { registered.remove(id); }
    bool has(int id) const override { return registered.contains(id); }
};

} // namespace corvella
