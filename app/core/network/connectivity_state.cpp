#include "core/network/connectivity_state.h"
#include "core/network/is_online_notifier.h"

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

} // namespace corvella
