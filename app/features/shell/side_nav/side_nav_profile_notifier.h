#pragma once

#include "core/state/request_counter.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// The signed-in user's profile as the sidebar shows it: none until a profile is loaded.
class SideNavProfileNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    const std::optional<QString> &displayName() const { return m_displayName; }
    const QString &avatarUrl() const { return m_avatarUrl; }
    void set(std::optional<QString> displayName, QString avatarUrl);

signals:
    void changed();

private:
    std::optional<QString> m_displayName;
    QString m_avatarUrl;
};

extern const Provider<SideNavProfileNotifier> sideNavProfileProvider;

} // namespace corvella
