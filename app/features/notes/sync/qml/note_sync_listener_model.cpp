#include "note_sync_listener_model.h"

#include "core/app_listeners/app_listeners.h"
#include "core/network/connectivity_providers.h"
#include "core/session/session_providers.h"
#include "features/notes/sync/note_sync_controller.h"
#include "features/notes/sync/note_sync_triggers.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QPointer>
#include <QTimer>

namespace corvella {
namespace {

const QString kTag = QStringLiteral("NoteSync");

// The provider's object, or null where it cannot be made (no backend configured, as for a view rendered alone).
template<class T>
T *readOrNull(ProviderScope &scope, const Provider<T> &provider)
{
    try {
        return &scope.read(provider);
    } catch (...) {
        logLine(kTag, provider.name() + QStringLiteral(" unavailable: ") + currentExceptionText());
        return nullptr;
    }
}

} // namespace

NoteSyncListenerModel::NoteSyncListenerModel(QObject *parent)
    : QObject(parent)
{
}

void NoteSyncListenerModel::componentComplete()
{
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope)
        return; // a view rendered alone has no app to keep in step
    NoteSyncController *controller = readOrNull(*scope, noteSyncControllerProvider);
    if (!controller)
        return;
    CurrentUserNotifier *user = readOrNull(*scope, currentUserProvider);
    NetworkStatusNotifier *network = readOrNull(*scope, networkStatusProvider);
    LifecycleSource *lifecycle = readOrNull(*scope, appLifecycleProvider);

    const QPointer<NoteSyncController> sync(controller);
    NoteSyncTriggers::Actions actions{
        .catchUp =
            [sync] {
                if (sync) {
                    // Runs on; it never fails.
                    [[maybe_unused]] auto running = sync->drainThenReconcile();
                }
            },
        .userChanged =
            [sync] {
                if (sync)
                    sync->onUserChanged();
            },
    };
    m_triggers = new NoteSyncTriggers(std::move(actions), user ? user->userId() : QString(),
                                      network ? network->state() : NetworkStatus::online,
                                      lifecycle ? lifecycle->state() : AppLifecycleState::resumed, this);
    if (user) {
        connect(user, &CurrentUserNotifier::userChanged, m_triggers,
                [triggers = m_triggers, user = QPointer(user)] {
                    if (user)
                        triggers->userChanged(user->userId());
                });
    }
    if (network)
        connect(network, &NetworkStatusNotifier::stateChanged, m_triggers, &NoteSyncTriggers::networkChanged);
    if (lifecycle)
        connect(lifecycle, &LifecycleSource::stateChanged, m_triggers, &NoteSyncTriggers::lifecycleChanged);
    // After the current event: the rest of the root view is built first.
    QTimer::singleShot(0, m_triggers, [triggers = QPointer(m_triggers)] {
        if (triggers)
            triggers->start();
    });
}

} // namespace corvella
