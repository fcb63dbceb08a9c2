/*
 * Reads the host's dictation settings into one status and turns the page's actions into calls on
 * the host channel. componentComplete attaches the scope and the channel; from then on host
 * signals, the app's return to the front and finished changes lead to readNow, which replaces
 * m_status and emits statusChanged. The getters work out their texts from that status at each
 * call, so no derived text has to be kept in step. The actions run as coroutines holding guarded
 * pointers, since the page can be destroyed while the host is still answering.
 */
#include "features/dictation/qml/dictation_screen_model.h"

#include "core/app_listeners/app_listeners.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/router/app_router.h"
#include "domain/dictation/state/dictation_history_notifier.h"
#include "domain/mac/host_protocol.h"
#include "domain/mac/mac_dictation_signals.h"
#include "host_channels/host_channel.h"
#include "host_channels/host_channels.h"
#include "lifecycle/lifecycle_source.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "router/router.h"

namespace corvella {

namespace {

const QString kDictationTag = QStringLiteral("Dictation");

// The switch and the microphone test send the same shape: one map with the wanted state under one
// key.
QVariantMap dictationOnArgument(bool on)
{
    QVariantMap argument;
    argument.insert(host_protocol::key::on, on);
    return argument;
}

QVariantMap clashRowOf(const DictationClash &clash, const DictationStatus &status, const AppLocalizations &l10n)
{
    return dictationClashRow(clash, status.clashKeyName(l10n), status.copyOnly, status.dictationKey, l10n);
}

} // namespace

DictationScreenModel::DictationScreenModel(QObject *parent)
    : QObject(parent)
{
    // The texts follow the app's language.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &DictationScreenModel::statusChanged);
}

DictationScreenModel::~DictationScreenModel()
{
    // Leaving the page stops a test that still listens; the host would stop it by itself a few seconds later.
    if (micLevel().isValid())
        send(host_protocol::shell_out::testMic, dictationOnArgument(false));
}

void DictationScreenModel::componentComplete()
{
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(*scope, HostChannels::process().appEnd(HostChannels::shell));
}

void DictationScreenModel::attachTo(ProviderScope &scope, HostChannel &shell)
{
    m_scope = &scope;
    m_shell = &shell;
    m_signals = &scope.read(macDictationSignalsProvider);
    connect(m_signals, &MacDictationSignals::dictationOnChanged, this, &DictationScreenModel::read);
    connect(m_signals, &MacDictationSignals::dictationClashesChanged, this, &DictationScreenModel::read);
    connect(m_signals, &MacDictationSignals::micLevelChanged, this, &DictationScreenModel::micLevelChanged);
    // The connection ends with this object, but the scope can go first, so the handler holds it by
    // a guarded pointer and not by reference.
    QPointer<ProviderScope> guarded(&scope);
    connect(&scope.read(appLifecycleProvider), &LifecycleSource::stateChanged, this, [this, guarded](AppLifecycleState state) {
        if (state != AppLifecycleState::resumed)
            return;
        read();
        if (guarded)
            guarded->read(dictationHistoryProvider).reload();
    });
    // A test may already be running when the page attaches, so its level is announced without
    // waiting for the next one.
    emit micLevelChanged();
    read();
}

int DictationScreenModel::stripDot() const
{
    return int(dictationStripLine(m_status, l10nForCurrentLocale()).dot);
}

QString DictationScreenModel::stripTitle() const
{
    return dictationStripLine(m_status, l10nForCurrentLocale()).title;
}

QString DictationScreenModel::stripButton() const
{
    return dictationStripLine(m_status, l10nForCurrentLocale()).buttonLabel;
}

QString DictationScreenModel::secondLine() const
{
    // allowed() is true only when a status is held, so m_status can be dereferenced below.
    if (!allowed())
        return QString();
    const AppLocalizations &l10n = l10nForCurrentLocale();
    const QString muted = l10n.text("far voices muted", "အဝေးက အသံများကို ပိတ်ထားသည်");
    return m_status->micName.isEmpty() ? muted : m_status->micName + QStringLiteral(" · ") + muted;
}

bool DictationScreenModel::showMicTest() const
{
    return allowed() && m_status->mic != host_protocol::value::micDenied;
}

QList<DictationClash> DictationScreenModel::orderedClashes() const
{
    QList<DictationClash> ordered;
    if (!m_status)
        return ordered;
    // Two passes keep the host's order within each group: note A, clash B, note C, clash D become
    // B, D, A, C.
    for (const DictationClash &clash : m_status->clashes) {
        if (clash.clash)
            ordered << clash;
    }
    for (const DictationClash &clash : m_status->clashes) {
        if (!clash.clash)
            ordered << clash;
    }
    return ordered;
}

QVariantList DictationScreenModel::clashRows() const
{
    QVariantList rows;
    if (!m_status)
        return rows;
    const AppLocalizations &l10n = l10nForCurrentLocale();
    for (const DictationClash &clash : orderedClashes())
        rows << clashRowOf(clash, *m_status, l10n);
    return rows;
}

QVariant DictationScreenModel::micLevel() const
{
    return m_signals ? m_signals->micLevel() : QVariant();
}

void DictationScreenModel::read()
{
    // Starts the read without waiting for it. The empty callback is skipped if this object is gone
    // by then, but the coroutine itself still runs on, so it has to guard its own access to
    // members.
    QCoro::connect(readNow(), this, [] {});
}

QCoro::Task<> DictationScreenModel::readNow()
{
    // After a co_await, members are reached only through this pointer, and only once it has been
    // found non-null: it turns null if the page is destroyed during the wait.
    QPointer<DictationScreenModel> self(this);
    QPointer<HostChannel> shell = m_shell;
    if (!shell)
        co_return;
    QVariant answer;
    try {
        QCoro::Task<QVariant> asking = shell->invoke(host_protocol::shell_out::macSettings, QVariant());
        answer = co_await std::move(asking);
    } catch (const std::exception &failure) {
        logLine(kDictationTag, QStringLiteral("settings not read: ") + QString::fromUtf8(failure.what()));
        co_return;
    }
    if (!self)
        co_return;
    std::optional<DictationStatus> status = DictationStatus::fromAnswer(answer);
    if (!status)
        co_return;
    self->m_status = std::move(status);
    emit self->statusChanged();
}

void DictationScreenModel::setOn(bool on)
{
    if (m_switching)
        return;
    QCoro::connect(switchTo(on), this, [] {});
}

QCoro::Task<> DictationScreenModel::switchTo(bool on)
{
    QPointer<DictationScreenModel> self(this);
    QPointer<HostChannel> shell = m_shell;
    // switchTo is public and can be called without setOn, so it checks the running change itself.
    if (!shell || m_switching)
        co_return;
    // Set before the first suspension, so a second click made while the host is working already
    // finds it true.
    m_switching = true;
    emit switchingChanged();
    try {
        QCoro::Task<QVariant> switching = shell->invoke(host_protocol::shell_out::setDictation, dictationOnArgument(on));
        const QVariant watched = co_await std::move(switching);
        // Only a real boolean true counts as on; a null answer or another type sets the signal to
        // off.
        if (self && self->m_signals)
            self->m_signals->setDictationOn(watched.typeId() == QMetaType::Bool && watched.toBool());
    } catch (const std::exception &failure) {
        // The page says nothing: the switch shows whatever the host reports next.
        logLine(kDictationTag, QStringLiteral("the switch failed: ") + QString::fromUtf8(failure.what()));
    }
    if (!self)
        co_return;
    // Reached after an answer and after a caught failure alike, so a failed call does not leave
    // the switch locked. The lock is released before the re-read, which then brings dictationOn up
    // to date.
    self->m_switching = false;
    emit self->switchingChanged();
    co_await self->readNow();
}

void DictationScreenModel::openPrivacy()
{
    const QString pane = dictationStripLine(m_status, l10nForCurrentLocale()).pane;
    // Only the strip lines about a missing permission name a pane: with the microphone denied it
    // is the microphone pane, while a line such as "Dictation is off" leaves it empty and nothing
    // is sent.
    if (pane.isEmpty())
        return;
    QVariantMap argument;
    argument.insert(host_protocol::key::pane, pane);
    send(host_protocol::shell_out::openPrivacy, argument);
}

void DictationScreenModel::toggleMicTest()
{
    // A valid level means that a test is running, so the argument is off then and on otherwise. No
    // flag is kept here; the page follows micLevelChanged.
    send(host_protocol::shell_out::testMic, dictationOnArgument(!micLevel().isValid()));
}

void DictationScreenModel::clashAction(int row, const QString &action, const QString &key)
{
    // Rows are counted in the order clashRows shows, so the same function must build both lists:
    // row 0 is the first clash even if the host listed a note before it. A re-read may have
    // shortened the list since the row was drawn, hence the range check.
    const QList<DictationClash> clashes = orderedClashes();
    if (row < 0 || row >= clashes.size())
        return;
    // Two actions are handled by name: "change" opens a page of the app and "useKey" writes a
    // setting. Any other name goes to the host as it stands, with the finding it belongs to.
    if (action == QLatin1String("change"))
        openDictationSettings();
    else if (action == QLatin1String("useKey"))
        QCoro::connect(useKey(key), this, [] {});
    else
        QCoro::connect(sendClashAction(clashes.at(row), action), this, [] {});
}

void DictationScreenModel::openDictationSettings()
{
    if (m_scope)
        m_scope->read(appRouterProvider).router().push(QStringLiteral("/settings/mac-dictation"));
}

// Stores the key through the host's general setting call; an empty key ends here before anything
// is sent.
QCoro::Task<> DictationScreenModel::useKey(QString key)
{
    QPointer<DictationScreenModel> self(this);
    QPointer<HostChannel> shell = m_shell;
    if (!shell || key.isEmpty())
        co_return;
    QVariantMap argument;
    argument.insert(host_protocol::key::settingKey, host_protocol::setting::dictationKey);
    argument.insert(host_protocol::key::on, true);
    argument.insert(host_protocol::key::value, key);
    try {
        QCoro::Task<QVariant> sending = shell->invoke(host_protocol::shell_out::setMacSetting, argument);
        co_await std::move(sending);
    } catch (const std::exception &failure) {
        logLine(kDictationTag, QStringLiteral("the key was not changed: ") + QString::fromUtf8(failure.what()));
    }
    // Read again after a failure too, so the page shows the key the host really has.
    if (self)
        co_await self->readNow();
}

// Takes copies because clashAction's list and arguments may be gone once this suspends; references
// would dangle.
QCoro::Task<> DictationScreenModel::sendClashAction(DictationClash clash, QString action)
{
    QPointer<DictationScreenModel> self(this);
    QPointer<HostChannel> shell = m_shell;
    if (!shell)
        co_return;
    QVariantMap argument;
    argument.insert(host_protocol::key::action, action);
    argument.insert(host_protocol::key::id, clash.id);
    // These two are optional in a finding and are left out of the map when unset, not sent as
    // empty texts.
    if (clash.app)
        argument.insert(host_protocol::key::app, *clash.app);
    if (clash.bundleId)
        argument.insert(host_protocol::key::bundleId, *clash.bundleId);
    try {
        QCoro::Task<QVariant> sending = shell->invoke(host_protocol::shell_out::dictationClash, argument);
        co_await std::move(sending);
    } catch (const std::exception &failure) {
        logLine(kDictationTag, action + QStringLiteral(" not done: ") + QString::fromUtf8(failure.what()));
        co_return;
    }
    // Keeping or undoing changes the host's list; opening something does not.
    const bool changes = action == host_protocol::value::clashKeep || action == host_protocol::value::clashUndo;
    if (self && changes)
        co_await self->readNow();
}

void DictationScreenModel::send(const QString &method, const QVariant &argument)
{
    if (!m_shell)
        return;
    // The lambda captures nothing on purpose of lifetime: its closure is destroyed at the end of
    // this statement while the coroutine may still wait. Parameters are copied into the
    // coroutine's frame and stay valid. As it does not touch this object either, the destructor
    // can use send as well.
    [](QPointer<HostChannel> shell, QString name, QVariant value) -> QCoro::Task<> {
        try {
            QCoro::Task<QVariant> sending = shell->invoke(name, value);
            co_await std::move(sending);
        } catch (const std::exception &failure) {
            logLine(kDictationTag, name + QStringLiteral(" failed: ") + QString::fromUtf8(failure.what()));
        }
    }(m_shell, method, argument);
}

} // namespace corvella
