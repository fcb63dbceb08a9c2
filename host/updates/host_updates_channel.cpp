/*
 * Answers the app's update calls from the host's updater and passes the updater's phase changes
 * the other way. Constructing a HostUpdatesChannel installs one handler for incoming calls and one
 * signal connection for outgoing ones. Both sides are held through QPointers, which read null once
 * the channel or the updater is destroyed.
 */
#include "host/updates/host_updates_channel.h"

#include "host_channels/host_channel.h"
#include "host_channels/host_channel_error.h"
#include "host/updates/host_updater.h"
#include "logging/log.h"

#include <QVariantMap>

namespace corvella {

namespace {

// The app answers nothing; a failure (the app's end not listening yet) changes nothing here.
QCoro::Task<> sendHostPhase(QPointer<HostChannel> end, QString phase)
{
    // The parameters are copies in the coroutine's frame, so they last across the await after the
    // signal that started it has returned.
    if (!end)
        co_return;
    try {
        QCoro::Task<QVariant> sending = end->invoke(QStringLiteral("phase"), phase);
        co_await std::move(sending);
    } catch (...) {
    }
}

} // namespace

HostUpdatesChannel::HostUpdatesChannel(HostChannel &hostEnd, HostUpdater &updater, QObject *parent)
    : QObject(parent)
    , m_end(&hostEnd)
    , m_updater(&updater)
{
    // Captures its own QPointer instead of this, so the handler does not depend on this object's
    // lifetime.
    hostEnd.setHandler([updater = m_updater](QString method, QVariant) -> QCoro::Task<QVariant> {
        if (!updater)
            throw HostChannelError(HostChannelFailure::platformError, QStringLiteral("the updater is gone"));
        if (method == QLatin1String("info")) {
            co_return QVariantMap{{QStringLiteral("sparkle"), updater->running()},
                                  {QStringLiteral("appStore"), updater->storeBuild()},
                                  {QStringLiteral("phase"), updater->phase()}};
        }
        if (method == QLatin1String("fetch")) {
            updater->fetch();
            co_return QVariant();
        }
        if (method == QLatin1String("update"))
            co_return updater->update();
        throw HostChannelError(HostChannelFailure::notImplemented, method);
    });
    // Read once and only for the log; "info" asks the updater again on each call.
    if (!updater.running())
        logLine(QStringLiteral("Updates"), QStringLiteral("no updater on this desktop: an update opens the download page"));
    connect(&updater, &HostUpdater::phaseChanged, this,
            [this](const QString &phase) { QCoro::connect(sendHostPhase(m_end, phase), this, [] { }); });
}

} // namespace corvella
