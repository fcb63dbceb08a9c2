#pragma once

#include "host/dictation/dictation_shortcut.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace corvella {

// What the key clash check tells dictation. Until the check exists no combination clashes.
class DictationClashSource
{
public:
    virtual ~DictationClashSource() = default;
    // The desktop's own shortcut that uses the combination, if any: "input" for the switch of keyboard
    // languages on the space bar, else an empty text.
    virtual std::optional<QString> systemShortcut(const DictationShortcut &shortcut) const
    {
        Q_UNUSED(shortcut);
        return std::nullopt;
    }
    // Looks for clashes again (and tells the app when notify is set).
    virtual void refreshClashes(bool notify) { Q_UNUSED(notify); }
    // From now on looks again whenever the situation may have changed; once the shell is attached.
    virtual void watchForClashes() { }
    // The present list as the settings send it, each marked whether the user kept it.
    virtual QVariantList clashMaps() { return {}; }
    // "keep", "undo", "openApp" or "openKeyboard" of the app's clash list.
    virtual void clash(const QString &action, const QString &id, const std::optional<QString> &bundleId,
                       const std::optional<QString> &app)
    {
        Q_UNUSED(action);
        Q_UNUSED(id);
        Q_UNUSED(bundleId);
        Q_UNUSED(app);
    }
};

} // namespace corvella
