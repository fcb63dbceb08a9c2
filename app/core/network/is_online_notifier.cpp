/*
 * Turns the stream of connectivity reports into an online flag that starts true while no report
 * exists, and passes on only the reports that change it.
 */
#include "core/network/is_online_notifier.h"



namespace corvella {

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
