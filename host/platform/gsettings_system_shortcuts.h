#pragma once

#include "host/platform/system_shortcuts.h"

#include <QStringList>

#include <optional>

namespace corvella {

// The desktop's shortcuts as GNOME keeps them in its settings (window manager, shell, media keys). Schemas this
// computer lacks are skipped, so on another desktop nothing is found.
class GSettingsSystemShortcuts final : public SystemShortcuts
{
public:
    struct Accelerator
    {
        quint32 keysym = 0;
        quint32 modifiers = 0;
        bool operator==(const Accelerator &) const = default;
    };

    explicit GSettingsSystemShortcuts(QStringList schemas = defaultSchemas());
    static QStringList defaultSchemas();
    // "<Control><Alt>space", "<Super>Left"; none for an empty or unreadable text.
    static std::optional<Accelerator> parse(const QString &accelerator);

    std::optional<QString> nameOf(quint32 keysym, quint32 modifiers) const override;

private:
    QStringList m_schemas;
};

} // namespace corvella
