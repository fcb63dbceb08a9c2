#pragma once

#include "providers/provider_scope.h"
#include "core/app_listeners/pending_shared_route.h"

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

} // namespace corvella
