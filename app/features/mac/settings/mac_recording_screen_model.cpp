#include "features/mac/settings/mac_recording_screen_model.h"

#include "domain/mac/host_protocol.h"
#include "features/mac/settings/mac_settings_controller.h"
#include "host_channels/host_channel.h"

#include <QPointer>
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

MacRecordingScreenModel::MacRecordingScreenModel(QObject *parent)
    : MacPaneModel(parent)
{
    connect(&controller(), &MacSettingsController::busyChanged, this, &MacRecordingScreenModel::busyChanged);
}

bool MacRecordingScreenModel::meetingPrompts() const { return loaded() && controller().settings()->host.meetingPrompts; }
bool MacRecordingScreenModel::meetingAutoStop() const { return loaded() && controller().settings()->host.meetingAutoStop; }
QString MacRecordingScreenModel::pillMode() const
{
    return loaded() ? controller().settings()->host.pillMode : hp::value::pillBack;
}
QString MacRecordingScreenModel::mic() const
{
    return loaded() ? controller().settings()->host.mic : hp::value::micUndetermined;
}
bool MacRecordingScreenModel::meetingAudio() const { return loaded() && controller().settings()->host.meetingAudio; }
QString MacRecordingScreenModel::busy() const { return controller().busy(); }

QVariantList MacRecordingScreenModel::callApps() const
{
    QVariantList rows;
    if (!loaded())
        return rows;
    const MacHostSettings &host = controller().settings()->host;
    // Apps only in the muted list are not the host's call apps any more: they are not shown.
    for (const QString &app : host.callApps)
        rows << QVariantMap{{QStringLiteral("name"), app}, {QStringLiteral("asked"), !host.mutedApps.contains(app)}};
    return rows;
}

void MacRecordingScreenModel::setMeetingPrompts(bool on)
{
    if (loaded())
        controller().writeSoon(hp::setting::meetingPrompts, on, std::nullopt, std::nullopt);
}

void MacRecordingScreenModel::setMeetingAutoStop(bool on)
{
    if (loaded())
        controller().writeSoon(hp::setting::meetingAutoStop, on, std::nullopt, std::nullopt);
}

void MacRecordingScreenModel::choosePillMode(const QString &mode)
{
    if (loaded() && !mode.isEmpty())
        controller().writeSoon(hp::setting::pillMode, true, std::nullopt, mode);
}

void MacRecordingScreenModel::setAskForApp(const QString &app, bool ask)
{
    // Muting an app is a part of the meeting prompts: the rows take changes only while the prompts are on.
    if (loaded() && meetingPrompts() && !app.isEmpty())
        controller().writeSoon(hp::setting::askForApp, ask, app, std::nullopt);
}

void MacRecordingScreenModel::micAction()
{
    const bool denied = mic() == hp::value::micDenied;
    controller().runSoon(QStringLiteral("mic"), [this, denied] { return askForMic(denied); });
}

QCoro::Task<> MacRecordingScreenModel::askForMic(bool denied)
{
    QPointer<HostChannel> shell = controller().shell();
    if (!shell)
        co_return;
    // The answer is not used: the read after the action shows what the user chose.
    if (denied) {
        const QVariantMap argument = privacyPaneArgument(hp::value::paneMicrophone);
        QCoro::Task<QVariant> opening = shell->invoke(hp::shell_out::openPrivacy, argument);
        co_await std::move(opening);
    } else {
        QCoro::Task<QVariant> asking = shell->invoke(hp::shell_out::requestMic, QVariant());
        co_await std::move(asking);
    }
}

void MacRecordingScreenModel::meetingAudioAction()
{
    controller().runSoon(QStringLiteral("meeting"), [this] { return askForMeetingAudio(); });
}

QCoro::Task<> MacRecordingScreenModel::askForMeetingAudio()
{
    QPointer<HostChannel> shell = controller().shell();
    if (!shell)
        co_return;
    QCoro::Task<QVariant> asking = shell->invoke(hp::shell_out::requestMeetingAudio, QVariant());
    const QVariant allowed = co_await std::move(asking);
    if (allowed.typeId() == QMetaType::Bool && allowed.toBool())
        co_return;
    if (!shell)
        co_return;
    const QVariantMap argument = privacyPaneArgument(hp::value::paneAudio);
    QCoro::Task<QVariant> opening = shell->invoke(hp::shell_out::openPrivacy, argument);
    co_await std::move(opening);
}

} // namespace corvella
