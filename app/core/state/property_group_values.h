#pragma once

#include <QVariantList>

#include <optional>

namespace corvella {

// The last values of a group of properties that change together. A model asks it on every change of what it
// shows, and emits the group's signal only when one of the group's values moved, so that the bindings of
// the other groups are left alone.
class PropertyGroupValues
{
public:
    // True, and keeps them, when the values differ from the last ones; true the first time.
    bool changedTo(QVariantList values)
    {
        if (m_last && *m_last == values)
            return false;
        m_last = std::move(values);
        return true;
    }

private:
    std::optional<QVariantList> m_last;
};

} // namespace corvella
