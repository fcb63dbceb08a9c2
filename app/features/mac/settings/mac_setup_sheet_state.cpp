/*
 * Keeps the sheet's rows in step with the host program. Once QML has completed the item, it finds
 * its provider scope, follows the configuration switch and attaches to the shell channel, which
 * asks for the permissions at once and again on each resume. The row actions pass through runSoon
 * to run, which sets the busy mark, awaits the action, clears the mark and calls refresh. The
 * permission fields are written only in refresh, so a row changes on the host's answer and not on
 * the press.
 */
#include "features/mac/settings/mac_setup_sheet_state.h"

#include "core/app_listeners/app_listeners.h"
#include "core/services/app_config_notifier.h"
#include "domain/mac/host_protocol.h"
#include "domain/mac/host_readers.h"
#include "features/mac/settings/mac_permission_requests.h"
#include "features/mac/settings/mac_settings_controller.h"
#include "host_channels/host_channel.h"
#include "host_channels/host_channels.h"
#include "lifecycle/lifecycle_source.h"
#include "providers/provider_scope.h"

#include <QVariantMap>

namespace corvella {

namespace {

namespace hp = host_protocol;

QVariantMap setupOnArgument(bool on)
{
    QVariantMap argument;
    argument.insert(hp::key::on, on);
    return argument;
}

} // namespace

MacSetupSheetState::MacSetupSheetState(QObject *parent)
    : QObject(parent)
{
}

void MacSetupSheetState::componentComplete()
{
    ProviderScope *scope = ProviderScope::of(this);
    // Without a scope nothing is attached: the rows keep their defaults and m_shell stays null,
    // which makes refresh and send return early.
    if (!scope)
        return;
    followDictationSwitch(scope->read(appConfigProvider));
    attachTo(*scope, HostChannels::process().appEnd(HostChannels::shell));
}

void MacSetupSheetState::followDictationSwitch(AppConfigNotifier &config)
{
    // The captured reference stays valid whenever this runs from the signal, because the
    // connection ends when either config or this object is destroyed.
    const auto follow = [this, &config] {
        m_dictationOffered = config.value().macDictationEnabled;
        emit changed();
    };
    connect(&config, &AppConfigNotifier::valueChanged, this, follow);
    // The signal reports later changes only, so the current value has to be read once by hand.
    follow();
}

void MacSetupSheetState::attachTo(ProviderScope &scope, HostChannel &shell)
{
    // Must be set before the refresh below, which returns without asking while the channel is
    // null.
    m_shell = &shell;
    // Back from the system's settings, what was allowed there shows without any action in the sheet.
    connect(&scope.read(appLifecycleProvider), &LifecycleSource::stateChanged, this, [this](AppLifecycleState state) {
        if (state == AppLifecycleState::resumed)
            runMacSettingsTask(this, refresh(), QStringLiteral("reading the permissions"));
    });
    runMacSettingsTask(this, refresh(), QStringLiteral("reading the permissions"));
}

QCoro::Task<> MacSetupSheetState::refresh()
{
    // The sheet can be destroyed while the host is answering. After the co_await members may be
    // reached only through self, once it has been tested.
    QPointer<MacSetupSheetState> self(this);
    QPointer<HostChannel> shell = m_shell;
    if (!shell)
        co_return;
    QCoro::Task<QVariant> asking = shell->invoke(hp::shell_out::permissions, QVariant());
    const QVariant answer = co_await std::move(asking);
    const std::optional<MacPermissions> permissions = hostPermissions(answer);
    if (!self || !permissions)
        co_return;
    self->m_mic = permissions->mic;
    self->m_meetingAudio = permissions->meetingAudio;
    self->m_dictation = permissions->dictation;
    self->m_openAtLogin = permissions->openAtLogin;
    // Emitted once after all four fields are set, so no binding sees new and old values mixed.
    emit self->changed();
}

// The parameters are taken by value because the coroutine goes on after its caller has returned,
// when references to the caller's objects could dangle.
QCoro::Task<> MacSetupSheetState::run(QString kind, std::function<QCoro::Task<>()> action)
{
    QPointer<MacSetupSheetState> self(this);
    setBusy(kind);
    // C++ forbids co_await inside a catch block, so the exception is kept here and rethrown after
    // the host has been asked again.
    std::exception_ptr failure;
    try {
        QCoro::Task<> acting = action();
        co_await std::move(acting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // A second action started meanwhile took the mark; the first one's end clears it all the same.
    self->setBusy(QString());
    co_await self->refresh();
    // The failure lives in the coroutine's own frame, so this needs no further test of self after
    // the wait.
    if (failure)
        std::rethrow_exception(failure);
}

void MacSetupSheetState::runSoon(const QString &kind, std::function<QCoro::Task<>()> action)
{
    // The kind serves twice: as the busy mark the rows compare with, and as the label handed to
    // runMacSettingsTask.
    runMacSettingsTask(this, run(kind, std::move(action)), kind);
}

void MacSetupSheetState::setBusy(const QString &kind)
{
    // Setting the mark it already has emits nothing, for example when a second action has ended
    // after the first one cleared the mark.
    if (m_busy == kind)
        return;
    m_busy = kind;
    emit changed();
}

QCoro::Task<> MacSetupSheetState::send(QString method, QVariant argument)
{
    QPointer<HostChannel> shell = m_shell;
    if (!shell)
        co_return;
    // The answer is not used: the asking after the action shows the outcome.
    QCoro::Task<QVariant> sending = shell->invoke(method, argument);
    co_await std::move(sending);
}

void MacSetupSheetState::allowMic()
{
    // The refusal and the channel are copied at the press, so the action captures nothing of the
    // sheet and a refresh during it does not alter what was decided. A denied microphone is told
    // apart from one not yet asked for.
    const bool denied = m_mic == hp::value::micDenied;
    QPointer<HostChannel> shell = m_shell;
    runSoon(QStringLiteral("mic"), [shell, denied] { return askHostForMicrophone(shell, denied); });
}

void MacSetupSheetState::allowMeetingAudio()
{
    QPointer<HostChannel> shell = m_shell;
    runSoon(QStringLiteral("meeting"), [shell] { return askHostForMeetingAudio(shell); });
}

void MacSetupSheetState::turnOnDictation()
{
    // Capturing this holds because run calls the action before it first suspends, and send copies
    // the channel pointer before it waits.
    runSoon(QStringLiteral("dictation"), [this] { return send(hp::shell_out::turnOnDictation, QVariant()); });
}

void MacSetupSheetState::setOpenAtLogin(bool on)
{
    // The switch waits for the running action: its answer would otherwise race the action's own asking.
    if (!m_busy.isEmpty())
        return;
    runSoon(QStringLiteral("login"), [this, on] { return send(hp::shell_out::setOpenAtLogin, setupOnArgument(on)); });
}

} // namespace corvella
