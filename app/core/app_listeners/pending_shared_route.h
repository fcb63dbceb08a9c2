#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// A document shared into the app, waiting to be opened on "/import/document".
struct PendingSharedRoute
{
    QString path;
    std::optional<QString> name;

    bool operator==(const PendingSharedRoute &) const = default;
};

// The shell watches it: when it becomes set, the shell clears it and opens the document's import page.
class PendingSharedRouteNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<PendingSharedRoute> &route() const { return m_route; }
    void set(std::optional<PendingSharedRoute> route);

signals:
    void routeChanged();

private:
    std::optional<PendingSharedRoute> m_route;
};

extern const Provider<PendingSharedRouteNotifier> pendingSharedRouteProvider;

} // namespace corvella
