#include "app_lock_gate_model.h"

#include "core/app_listeners/app_listeners.h"
#include "core/app_lock/app_lock_providers.h"
#include "lifecycle/window_lifecycle_source.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QTimer>

namespace corvella {

AppLockGateModel::AppLockGateModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
}

void AppLockGateModel::setWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    m_window = window;
    followWindow();
    emit windowChanged();
}

void AppLockGateModel::followWindow()
{
    if (!scope() || !m_window)
        return;
    if (auto *lifecycle = qobject_cast<WindowLifecycleSource *>(&scope()->read(appLifecycleProvider)))
        lifecycle->setWindow(m_window);
}

void AppLockGateModel::attachTo(ProviderScope &scope)
{
    // Runs while the root view completes: a lock that cannot be made is logged and leaves the app unlocked.
    try {
        m_lock = &scope.read(appLockProvider);
        m_prompt = &scope.read(passcodePromptProvider);
        LifecycleSource &lifecycle = scope.read(appLifecycleProvider);
        connect(&lifecycle, &LifecycleSource::stateChanged, m_lock,
                [lock = m_lock](AppLifecycleState state) { lock->onLifecycle(state); });
    } catch (...) {
        logLine(QStringLiteral("AppLock"), QStringLiteral("lock unavailable: ") + currentExceptionText());
        m_lock = nullptr;
        return;
    }
    followWindow();
    connect(m_lock, &AppLockController::stateChanged, this, &AppLockGateModel::lockChanged);
    emit attached();
    lockChanged();
}

void AppLockGateModel::lockChanged()
{
    emit stateChanged();
    if (!m_lock)
        return;
    const AppLockState &state = m_lock->state();
    if (!state.locked) {
        m_autoPrompted = false;
        return;
    }
    if (state.authenticating || m_autoPrompted)
        return;
    m_autoPrompted = true;
    // After the lock view's frame, so that the prompt comes up over it.
    QTimer::singleShot(0, this, &AppLockGateModel::unlock);
}

void AppLockGateModel::unlock()
{
    if (!m_lock || !m_lock->state().locked || m_lock->state().authenticating)
        return;
    // Runs on by itself; the lock logs its own failures.
    [[maybe_unused]] auto asking = m_lock->authenticate(appLockReasonText());
}

} // namespace corvella
