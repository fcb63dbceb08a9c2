/*
 * Connects the session-expired flow to the view that shows its dialog. The flow awaits
 * presentDialog, which signals the view and stays suspended until dialogClosed delivers the
 * answer. Until attachTo has built a flow, or when building it fails, showing stays false.
 */
#include "core/sign_out/qml/session_expired_listener_model.h"

#include "core/router/app_router.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QCoroSignal>

namespace corvella {

SessionExpiredListenerModel::SessionExpiredListenerModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
}

void SessionExpiredListenerModel::setOverlayAvailable(bool available)
{
    if (available == m_overlayAvailable)
        return;
    m_overlayAvailable = available;
    emit overlayAvailableChanged();
}

void SessionExpiredListenerModel::attachTo(ProviderScope &scope)
{
    QPointer<ProviderScope> guardedScope(&scope);
    // The guard is needed because the flow keeps this callback and may call it after the scope is
    // gone. Navigation errors are logged here, so they do not break off the flow.
    auto navigate = [guardedScope](const QString &location) {
        if (!guardedScope)
            return;
        try {
            guardedScope->read(appRouterProvider).router().go(location);
        } catch (...) {
            logLine(QStringLiteral("SessionExpired"), QStringLiteral("navigation failed: ") + currentExceptionText());
        }
    };
    try {
        // The flow is a QObject child of this model, which deletes it; m_flow only observes it.
        m_flow = new SessionExpiredFlow(scope, *this, std::move(navigate), this);
    } catch (...) {
        // No backend client (a view shown without one): nothing to listen to.
        logLine(QStringLiteral("SessionExpired"), QStringLiteral("listener unavailable: ") + currentExceptionText());
        return;
    }
    connect(m_flow, &SessionExpiredFlow::showingChanged, this, &SessionExpiredListenerModel::showingChanged);
}

QCoro::Task<bool> SessionExpiredListenerModel::presentDialog(bool hasUnsentWork)
{
    emit dialogRequested(hasUnsentWork);
    // Waiting starts after the emit has returned, so the view has to answer later, not from within
    // its dialogRequested handler.
    const bool acknowledged = co_await qCoro(this, &SessionExpiredListenerModel::dialogFinished);
    co_return acknowledged;
}

void SessionExpiredListenerModel::dialogClosed(bool acknowledged)
{
    emit dialogFinished(acknowledged);
}

} // namespace corvella
