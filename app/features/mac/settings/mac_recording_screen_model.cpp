/*
 * Maps the host's last answered settings to the pane's rows, and turns its controls into writes
 * and permission actions on the shared controller. Getters fall back to fixed values until the
 * first answer, and the setters do nothing until then. The two permission actions do not wait for
 * it: they go through runSoon, which marks the row busy and reads the settings again afterwards,
 * so the outcome arrives through settingsChanged.
 */
#include "features/mac/settings/mac_recording_screen_model.h"

#include "domain/mac/host_protocol.h"
#include "features/mac/settings/mac_permission_requests.h"
#include "features/mac/settings/mac_settings_controller.h"
#include "host_channels/host_channel.h"

#include <QPointer>

namespace corvella {

namespace hp = host_protocol;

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
    // The reference points into the controller's optional, which a later read replaces; it holds
    // here because nothing is awaited before the return.
    const MacHostSettings &host = controller().settings()->host;
    // Apps only in the muted list are not the host's call apps any more: they are not shown.
    for (const QString &app : host.callApps)
        rows << QVariantMap{{QStringLiteral("name"), app}, {QStringLiteral("asked"), !host.mutedApps.contains(app)}};
    // With callApps {A, B} and mutedApps {B, C} the rows are A with asked true and B with asked
    // false.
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
    // The mode travels as the value, next to a flag that is true for every mode.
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
    // Taken before the action starts, so the path follows the state shown at the click; before the
    // first answer mic() is undetermined and the system's question is asked.
    const bool denied = mic() == hp::value::micDenied;
    // Captured as a QPointer, so a channel destroyed before the action runs reads as null and the
    // request ends quietly.
    QPointer<HostChannel> shell = controller().shell();
    controller().runSoon(QStringLiteral("mic"), [shell, denied] { return askHostForMicrophone(shell, denied); });
}

void MacRecordingScreenModel::meetingAudioAction()
{
    QPointer<HostChannel> shell = controller().shell();
    controller().runSoon(QStringLiteral("meeting"), [shell] { return askHostForMeetingAudio(shell); });
}

} // namespace corvella
