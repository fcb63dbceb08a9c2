#pragma once

#include "host/platform/system_shortcuts.h"

#include <optional>

namespace corvella {

// The desktop's shortcuts as KDE keeps them (kglobalshortcutsrc in the user's configuration). Without the file
// nothing is found.
class KdeSystemShortcuts final : public SystemShortcuts
{
public:
    struct Combination
    {
        quint32 keysym = 0;
        quint32 modifiers = 0;
        bool operator==(const Combination &) const = default;
    };

    explicit KdeSystemShortcuts(QString file = userFile());
    static QString userFile();
    // "Meta+Alt+K", "Ctrl+Space"; none for "none", an empty text or a key without a name.
    static std::optional<Combination> parse(const QString &shortcut);

    // "<component>/<action>" of the first action whose active shortcuts hold the combination.
    std::optional<QString> nameOf(quint32 keysym, quint32 modifiers) const override;

private:
    QString m_file;
};

} // namespace corvella
