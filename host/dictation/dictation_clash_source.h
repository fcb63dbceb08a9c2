#pragma once

#include "host/dictation/dictation_shortcut.h"

#include <QString>

#include <optional>

namespace corvella {

// What the key clash check tells dictation. Until the check exists no combination clashes.
class DictationClashSource
{
public:
    virtual ~DictationClashSource() = default;
    // The desktop's own shortcut that uses the combination, if any.
    virtual std::optional<QString> systemShortcut(const DictationShortcut &shortcut) const
    {
        Q_UNUSED(shortcut);
        return std::nullopt;
    }
    // Looks for clashes again (and tells the app when notify is set).
    virtual void refreshClashes(bool notify) { Q_UNUSED(notify); }
};

} // namespace corvella
