#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// The local path of an audio or video file shared into the app, waiting for import; none at start. The
// platform's handler of shared files sets it.
class PendingSharedAudioPathNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<QString> &path() const { return m_path; }
    void set(std::optional<QString> path);

signals:
    void pathChanged();

private:
    std::optional<QString> m_path;
};

extern const Provider<PendingSharedAudioPathNotifier> pendingSharedAudioPathProvider;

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
