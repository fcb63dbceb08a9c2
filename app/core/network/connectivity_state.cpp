#include "core/network/connectivity_state.h"

namespace corvella {

ConnectivityNotifier::ConnectivityNotifier(ConnectivitySource &source, QObject *parent)
    : QObject(parent)
    , m_source(&source)
{
    connect(&source, &ConnectivitySource::changed, this, [this](const QList<ConnectionKind> &kinds) {
        m_changeSeen = true;
        take(hasConnection(kinds));
    });
    firstCheck();
}

QCoro::Task<void> ConnectivityNotifier::firstCheck()
{
    QPointer<ConnectivityNotifier> self(this);
    const QList<ConnectionKind> kinds = co_await m_source->check();
    // A change reported while the check was on its way is newer than the check's answer.
    if (self && !m_changeSeen)
        take(hasConnection(kinds));
}

void ConnectivityNotifier::take(bool connected)
{
    m_latest = connected;
    emit reported(connected);
}

IsOnlineNotifier::IsOnlineNotifier(ConnectivityNotifier &connectivity, QObject *parent)
    : QObject(parent)
    , m_online(connectivity.latest().value_or(true))
{
    connect(&connectivity, &ConnectivityNotifier::reported, this, [this](bool connected) {
        if (connected == m_online)
            return;
        m_online = connected;
        emit changed(connected);
    });
}

} // namespace corvella
