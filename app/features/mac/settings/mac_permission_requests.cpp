/*
 * Sends the host calls behind the microphone and meeting-audio rows, one coroutine for each. Both
 * end at once when the channel is already gone, and neither catches a failed call, which passes to
 * the awaiting caller.
 */
#include "features/mac/settings/mac_permission_requests.h"

#include "domain/mac/host_protocol.h"
#include "host_channels/host_channel.h"

#include <QVariantMap>

namespace corvella {

namespace {

namespace hp = host_protocol;

QVariantMap privacyPaneArgument(const QString &pane)
{
    QVariantMap argument;
    argument.insert(hp::key::pane, pane);
    return argument;
}

} // namespace

QCoro::Task<> askHostForMicrophone(QPointer<HostChannel> shell, bool refused)
{
    if (!shell)
        co_return;
    if (refused) {
        const QVariantMap argument = privacyPaneArgument(hp::value::paneMicrophone);
        QCoro::Task<QVariant> opening = shell->invoke(hp::shell_out::openPrivacy, argument);
        co_await std::move(opening);
    } else {
        QCoro::Task<QVariant> asking = shell->invoke(hp::shell_out::requestMic, QVariant());
        co_await std::move(asking);
    }
}

QCoro::Task<> askHostForMeetingAudio(QPointer<HostChannel> shell)
{
    if (!shell)
        co_return;
    QCoro::Task<QVariant> asking = shell->invoke(hp::shell_out::requestMeetingAudio, QVariant());
    const QVariant allowed = co_await std::move(asking);
    // Allowed means a real bool true: a null QVariant or the string "true" still opens the privacy
    // pane. The channel is checked again because it may have been destroyed during the wait.
    if ((allowed.typeId() == QMetaType::Bool && allowed.toBool()) || !shell)
        co_return;
    const QVariantMap argument = privacyPaneArgument(hp::value::paneAudio);
    QCoro::Task<QVariant> opening = shell->invoke(hp::shell_out::openPrivacy, argument);
    co_await std::move(opening);
}

} // namespace corvella
