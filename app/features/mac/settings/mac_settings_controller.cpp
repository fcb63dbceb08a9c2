/*
 * Keeps the host's last settings answer and carries requests over the host channel. A change goes
 * through write, which waits for the host and then calls read; only read replaces m_settings and
 * emits settingsChanged. The Soon variants start the same coroutines from plain controls and log
 * their failures through runMacSettingsTask. attachTo has to come first, since read and write do
 * nothing without a channel.
 */
#include "features/mac/settings/mac_settings_controller.h"

#include "core/app_listeners/app_listeners.h"
#include "domain/mac/host_protocol.h"
#include "host_channels/host_channel.h"
#include "lifecycle/lifecycle_source.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

const QString kMacSettingsTag = QStringLiteral("MacSettings");

} // namespace

void runMacSettingsTask(QObject *owner, QCoro::Task<> task, const QString &what)
{
    // The lambda captures nothing and takes the task and the name as parameters: a coroutine keeps
    // its parameters in its own frame, while captures would die with the temporary lambda at the
    // first suspension.
    QCoro::connect([](QCoro::Task<> running, QString name) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (const std::exception &failure) {
            logLine(kMacSettingsTag, name + QStringLiteral(" failed: ") + QString::fromUtf8(failure.what()));
        }
    }(std::move(task), what), owner, [] {});
}

MacSettingsController::MacSettingsController(QObject *parent)
    : QObject(parent)
{
}

void MacSettingsController::attachTo(ProviderScope &scope, HostChannel &shell)
{
    m_shell = &shell;
    // Back from the system's settings, a permission granted there shows without any action in the pane.
    connect(&scope.read(appLifecycleProvider), &LifecycleSource::stateChanged, this, [this](AppLifecycleState state) {
        if (state == AppLifecycleState::resumed)
            readSoon();
    });
    readSoon();
}

HostChannel *MacSettingsController::shell() const
{
    return m_shell.data();
}

QCoro::Task<> MacSettingsController::read()
{
    // The controller can be deleted while the host is answering, so after the wait members are
    // touched only once self has been checked.
    QPointer<MacSettingsController> self(this);
    QPointer<HostChannel> shell = m_shell;
    if (!shell)
        co_return;
    QCoro::Task<QVariant> asking = shell->invoke(host_protocol::shell_out::macSettings, QVariant());
    const QVariant answer = co_await std::move(asking);
    if (!self)
        co_return;
    std::optional<MacSettings> settings = MacSettings::fromAnswer(answer);
    if (!settings)
        co_return;
    self->m_settings = std::move(settings);
    emit self->settingsChanged();
}

QCoro::Task<> MacSettingsController::write(QString key, bool on, std::optional<QString> app, std::optional<QString> value)
{
    QPointer<MacSettingsController> self(this);
    QPointer<HostChannel> shell = m_shell;
    if (!shell)
        co_return;
    QVariantMap argument;
    argument.insert(host_protocol::key::settingKey, key);
    argument.insert(host_protocol::key::on, on);
    // The app and value entries exist only when given: a pill mode change sends the key, the flag
    // and a value, a login switch just the key and the flag.
    if (app)
        argument.insert(host_protocol::key::app, *app);
    if (value)
        argument.insert(host_protocol::key::value, *value);
    QCoro::Task<QVariant> sending = shell->invoke(host_protocol::shell_out::setMacSetting, argument);
    co_await std::move(sending);
    // The re-read starts only after the host has answered the change; a failed call throws above
    // and skips it.
    if (self)
        co_await self->read();
}

QCoro::Task<> MacSettingsController::run(QString kind, std::function<QCoro::Task<>()> action)
{
    QPointer<MacSettingsController> self(this);
    // A QCoro task runs at once up to its first suspension, so the mark is set before runSoon
    // returns to the control.
    setBusy(kind);
    // C++ forbids co_await inside a catch handler, so the failure is stored, the mark cleared and
    // the settings read outside it, and the failure rethrown last.
    std::exception_ptr failure;
    try {
        co_await action();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // A second action started meanwhile took the mark; the first one's end clears it all the same.
    self->setBusy(QString());
    co_await self->read();
    if (failure)
        std::rethrow_exception(failure);
}

void MacSettingsController::readSoon()
{
    runMacSettingsTask(this, read(), QStringLiteral("reading the settings"));
}

void MacSettingsController::writeSoon(const QString &key, bool on, std::optional<QString> app, std::optional<QString> value)
{
    runMacSettingsTask(this, write(key, on, std::move(app), std::move(value)), key);
}

void MacSettingsController::runSoon(const QString &kind, std::function<QCoro::Task<>()> action)
{
    runMacSettingsTask(this, run(kind, std::move(action)), kind);
}

void MacSettingsController::send(const QString &method, const QVariant &argument)
{
    QPointer<HostChannel> shell = m_shell;
    if (!shell)
        return;
    // Not owned by this pane: a call sent as the pane closes still goes out.
    QCoro::connect([](QPointer<HostChannel> channel, QString name, QVariant value) -> QCoro::Task<> {
        try {
            QCoro::Task<QVariant> sending = channel->invoke(name, value);
            co_await std::move(sending);
        } catch (const std::exception &failure) {
            logLine(kMacSettingsTag, name + QStringLiteral(" failed: ") + QString::fromUtf8(failure.what()));
        }
    }(shell, method, argument), shell.data(), [] {});
}

void MacSettingsController::setBusy(const QString &kind)
{
    // An unchanged mark emits nothing: when two actions overlap, the first end clears the mark and
    // the second finds it empty and stays silent.
    if (m_busy == kind)
        return;
    m_busy = kind;
    emit busyChanged();
}

} // namespace corvella
