/*
 * Turns three app signals into calls on the note sync. attach makes the controller, wraps it in
 * two callbacks, seeds the object with each source's present state and connects the signals. Each
 * handler compares the incoming value with the stored one and acts on a change alone, so a
 * repeated signal costs nothing. Catch-ups wait until start has run, while a user change is passed
 * on even before that.
 */
#include "domain/notes/sync/note_sync_triggers.h"

#include "core/app_listeners/app_listeners.h"
#include "core/network/connectivity_providers.h"
#include "core/session/session_providers.h"
#include "domain/notes/sync/note_sync_controller.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QPointer>
#include <QTimer>

namespace corvella {
namespace {

// The provider's object, or null where it cannot be made.
template<class T>
T *readOrNull(ProviderScope &scope, const Provider<T> &provider)
{
    // Reading can throw. Null lets attach give up without a controller, yet carry on when a single
    // signal source is missing.
    try {
        return &scope.read(provider);
    } catch (...) {
        logLine(QStringLiteral("NoteSync"), provider.name() + QStringLiteral(" unavailable: ") + currentExceptionText());
        return nullptr;
    }
}

} // namespace

NoteSyncTriggers *NoteSyncTriggers::attach(ProviderScope &scope, QObject *owner)
{
    NoteSyncController *controller = readOrNull(scope, noteSyncControllerProvider);
    if (!controller)
        return nullptr;
    CurrentUserNotifier *user = readOrNull(scope, currentUserProvider);
    NetworkStatusNotifier *network = readOrNull(scope, networkStatusProvider);
    LifecycleSource *lifecycle = readOrNull(scope, appLifecycleProvider);

    // The callbacks may outlive the controller; once it is destroyed they do nothing.
    const QPointer<NoteSyncController> sync(controller);
    Actions actions{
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
    // The stored values come from the sources, so the first signal is compared with the real
    // state. A missing source counts as online or resumed.
    auto *triggers = new NoteSyncTriggers(std::move(actions), user ? user->userId() : QString(),
                                          network ? network->state() : NetworkStatus::online,
                                          lifecycle ? lifecycle->state() : AppLifecycleState::resumed, owner);
    // The signal carries no id, so the handler asks the notifier for the current one.
    if (user) {
        connect(user, &CurrentUserNotifier::userChanged, triggers, [triggers, user = QPointer(user)] {
            if (user)
                triggers->userChanged(user->userId());
        });
    }
    if (network)
        connect(network, &NetworkStatusNotifier::stateChanged, triggers, &NoteSyncTriggers::networkChanged);
    if (lifecycle)
        connect(lifecycle, &LifecycleSource::stateChanged, triggers, &NoteSyncTriggers::lifecycleChanged);
    // After the current event: the rest of the root view is built first.
    QTimer::singleShot(0, triggers, [triggers] { triggers->start(); });
    return triggers;
}

NoteSyncTriggers::NoteSyncTriggers(Actions actions, QString userId, NetworkStatus network, AppLifecycleState lifecycle,
                                   QObject *parent)
    : QObject(parent)
    , m_actions(std::move(actions))
    , m_userId(std::move(userId))
    , m_network(network)
    , m_lifecycle(lifecycle)
{
}

void NoteSyncTriggers::start()
{
    if (m_started)
        return;
    // Set before the call, so that a start from within the catch-up returns at once.
    m_started = true;
    if (m_actions.catchUp)
        m_actions.catchUp();
}

void NoteSyncTriggers::networkChanged(NetworkStatus network)
{
    // Worked out before m_network is overwritten. Offline to online gives true, online to online
    // gives false. A return before start is only recorded, because start catches up anyway.
    const bool cameBack = network == NetworkStatus::online && m_network != NetworkStatus::online;
    m_network = network;
    if (cameBack && m_started && m_actions.catchUp)
        m_actions.catchUp();
}

void NoteSyncTriggers::lifecycleChanged(AppLifecycleState lifecycle)
{
    // Needs the previous state too: resumed twice in a row triggers one catch-up at most.
    const bool resumed = lifecycle == AppLifecycleState::resumed && m_lifecycle != AppLifecycleState::resumed;
    m_lifecycle = lifecycle;
    if (resumed && m_started && m_actions.catchUp)
        m_actions.catchUp();
}

void NoteSyncTriggers::userChanged(const QString &userId)
{
    // Signing out and in again as the same user still counts twice, as the id goes through empty
    // in between.
    if (userId == m_userId)
        return;
    m_userId = userId;
    if (m_actions.userChanged)
        m_actions.userChanged();
}

} // namespace corvella
