/*
 * Keeps a local copy of the host updater's state and sends requests to it over a channel. init has
 * to succeed first: until the "info" reply sets the running flag, fetch and update return without
 * calling the host. The phase comes from that reply and from the host's own "phase" calls, both
 * through setPhase, which signals real changes only.
 */
#include "core/app_update/mac_updater.h"

#include "host_channels/host_channel.h"
#include "host_channels/host_channel_error.h"

#include <QVariantMap>

namespace corvella {

MacUpdater::MacUpdater(HostChannel &appEnd, QObject *parent)
    : QObject(parent)
    , m_end(&appEnd)
{
}

void MacUpdater::setPhase(MacUpdaterPhase phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    emit phaseChanged();
}

QCoro::Task<> MacUpdater::init()
{
    if (!m_end)
        co_return;
    // Installed before "info" is asked, so a phase sent while the reply is pending is not lost.
    if (!m_handlerInstalled) {
        m_handlerInstalled = true;
        // The channel keeps the handler and may outlive this object, so the handler holds a
        // guarded pointer instead of this.
        QPointer<MacUpdater> self(this);
        m_end->setHandler([self](QString method, QVariant argument) -> QCoro::Task<QVariant> {
            // Any other method from the host is ignored.
            if (self && method == QLatin1String("phase"))
                self->setPhase(macUpdaterPhaseFromHost(argument.toString()));
            co_return QVariant();
        });
    }
    QPointer<MacUpdater> self(this);
    QVariant reply;
    try {
        const QString method = QStringLiteral("info");
        QCoro::Task<QVariant> asking = m_end->invoke(method, QVariant());
        reply = co_await std::move(asking);
    } catch (const HostChannelError &error) {
        if (error.noHostAnswers())
            co_return;
        throw;
    }
    // The object may have been destroyed during the wait, so no member is touched before this
    // test.
    if (!self)
        co_return;
    const QVariantMap info = reply.toMap();
    // A missing key, or a reply that is not a map, reads as false here and as idle for the phase.
    m_running = info.value(QStringLiteral("sparkle")).toBool();
    m_store = info.value(QStringLiteral("appStore")).toBool();
    emit flagsChanged();
    setPhase(macUpdaterPhaseFromHost(info.value(QStringLiteral("phase")).toString()));
}

QCoro::Task<> MacUpdater::fetch()
{
    if (!m_running || !m_end)
        co_return;
    try {
        const QString method = QStringLiteral("fetch");
        QCoro::Task<QVariant> asking = m_end->invoke(method, QVariant());
        co_await std::move(asking);
    } catch (...) {
    }
}

QCoro::Task<bool> MacUpdater::update()
{
    if (!m_running || !m_end)
        co_return false;
    try {
        const QString method = QStringLiteral("update");
        QCoro::Task<QVariant> asking = m_end->invoke(method, QVariant());
        const QVariant answer = co_await std::move(asking);
        // False makes startAppUpdate go on to the link.
        co_return answer.toBool();
    } catch (...) {
        co_return false;
    }
}

} // namespace corvella
