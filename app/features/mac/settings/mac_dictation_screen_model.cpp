/*
 * Backs the dictation settings pane: it shows the settings its controller has read from the host
 * and turns the user's presses into host calls. An action that waits for the host runs as a
 * coroutine started through runMacSettingsTask(), and most of them end by reading the settings
 * again, so the pane shows what the host kept and not what was asked for. Three marks (switching,
 * recording, opening) tell the view what is under way. attachTo() has to run before the actions
 * can reach the host. Because the pane can close during a wait, the coroutines check a guarded
 * pointer before they touch the model again.
 */
#include "features/mac/settings/mac_dictation_screen_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/router/app_router.h"
#include "domain/mac/host_protocol.h"
#include "domain/mac/mac_dictation_signals.h"
#include "features/mac/settings/mac_settings_controller.h"
#include "features/mac/settings/mac_shortcut_message.h"
#include "host_channels/host_channel.h"
#include "host_channels/host_channels.h"
#include "providers/provider_scope.h"
#include "router/router.h"

namespace corvella {

namespace {

namespace hp = host_protocol;

// showUseDefault() compares this with the host's own text for the shortcut, so it has to match
// that spelling character for character.
const QString kDefaultShortcutSymbol = QStringLiteral("⌃⌥Space");

QVariantMap paneDictationOnArgument(bool on)
{
    QVariantMap argument;
    argument.insert(hp::key::on, on);
    return argument;
}

QVariantMap paneClashRow(const DictationClash &clash, const MacSettings &settings, const AppLocalizations &l10n)
{
    // The card names the shortcut in the copy-only form and the held key otherwise.
    const QString keyName = settings.copyOnly ? settings.host.dictationShortcut
                                              : dictationKeyName(settings.host.dictationKey, l10n);
    return dictationClashRow(clash, keyName, settings.copyOnly, settings.host.dictationKey, l10n);
}

} // namespace

MacDictationScreenModel::MacDictationScreenModel(QObject *parent)
    : QObject(parent)
    , m_controller(new MacSettingsController(this))
{
    // One signal stands for all the values below, so a single read by the controller refreshes the
    // whole pane.
    connect(m_controller, &MacSettingsController::settingsChanged, this, &MacDictationScreenModel::settingsChanged);
    // The texts follow the app's language.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &MacDictationScreenModel::settingsChanged);
}

MacDictationScreenModel::~MacDictationScreenModel()
{
    // Leaving the pane while the host listens for a combination: it stops listening, so the next keys the
    // user presses elsewhere are not taken as the shortcut.
    if (m_recording)
        m_controller->send(hp::shell_out::cancelDictationShortcut, QVariant());
}

void MacDictationScreenModel::componentComplete()
{
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(*scope, HostChannels::process().appEnd(HostChannels::shell));
}

void MacDictationScreenModel::attachTo(ProviderScope &scope, HostChannel &shell)
{
    m_scope = &scope;
    m_controller->attachTo(scope, shell);
    // The host reports a change of its clash list by counting up.
    connect(&scope.read(macDictationSignalsProvider), &MacDictationSignals::dictationClashesChanged, m_controller,
            &MacSettingsController::readSoon);
}

bool MacDictationScreenModel::loaded() const { return m_controller->loaded(); }
// Before the first answer the pane takes the form that offers the least: a shortcut, the text copied.
bool MacDictationScreenModel::copyOnly() const { return !loaded() || m_controller->settings()->copyOnly; }
// The loaded() test has to come first here and in the getters around it, because settings() is
// dereferenced right after it.
bool MacDictationScreenModel::dictationOn() const { return loaded() && m_controller->settings()->host.dictationOn; }
QString MacDictationScreenModel::shortcut() const
{
    return loaded() ? m_controller->settings()->host.dictationShortcut : kDefaultShortcutSymbol;
}
bool MacDictationScreenModel::showUseDefault() const { return loaded() && shortcut() != kDefaultShortcutSymbol; }
QString MacDictationScreenModel::dictationKey() const
{
    return loaded() ? m_controller->settings()->host.dictationKey : hp::value::keyFn;
}
bool MacDictationScreenModel::handsFree() const { return loaded() && m_controller->settings()->host.dictationHandsFree; }
QString MacDictationScreenModel::mic() const
{
    return loaded() ? m_controller->settings()->host.mic : hp::value::micUndetermined;
}
bool MacDictationScreenModel::inputMonitoring() const { return loaded() && m_controller->settings()->host.inputMonitoring; }
bool MacDictationScreenModel::postEvents() const { return loaded() && m_controller->settings()->host.postEvents; }

QVariantList MacDictationScreenModel::clashRows() const
{
    QVariantList rows;
    if (!loaded())
        return rows;
    const AppLocalizations &l10n = l10nForCurrentLocale();
    for (const DictationClash &clash : m_controller->settings()->clashes)
        rows << paneClashRow(clash, *m_controller->settings(), l10n);
    return rows;
}

// Sets all three marks at once so that one signal covers them. A caller that changes one passes
// the present values of the other two, and after a wait it must take them afresh from the model,
// since another action may have changed them meanwhile.
void MacDictationScreenModel::setMarks(bool switching, bool recording, const QString &opening)
{
    m_switching = switching;
    m_recording = recording;
    m_opening = opening;
    emit marksChanged();
}

void MacDictationScreenModel::setOn(bool on)
{
    // A second press while the host is still answering the first is dropped, not queued.
    if (!loaded() || m_switching)
        return;
    // A QCoro task runs up to its first wait as soon as it is called, so m_switching is already
    // set when this method returns.
    runMacSettingsTask(this, switchTo(on), QStringLiteral("the dictation switch"));
}

QCoro::Task<> MacDictationScreenModel::switchTo(bool on)
{
    QPointer<MacDictationScreenModel> self(this);
    // Guarded on its own, since the channel is not owned by this model.
    QPointer<HostChannel> shell = m_controller->shell();
    if (!shell)
        co_return;
    setMarks(true, m_recording, m_opening);
    // The failure is kept and thrown again at the end, because C++ allows no co_await inside a
    // catch block and the mark must be cleared and the settings read in either case.
    std::exception_ptr failure;
    try {
        QCoro::Task<QVariant> switching = shell->invoke(hp::shell_out::setDictation, paneDictationOnArgument(on));
        const QVariant watched = co_await std::move(switching);
        // The host may refuse to start watching (a permission is missing): only an exact true counts.
        if (self && self->m_scope)
            self->m_scope->read(macDictationSignalsProvider).setDictationOn(watched.typeId() == QMetaType::Bool && watched.toBool());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Cleared before the read, so the switch can be pressed again without waiting for it.
    self->setMarks(false, self->m_recording, self->m_opening);
    // Read after a failure too, which brings the switch back to the host's state. The model may go
    // during this wait, so nothing below touches it.
    co_await self->m_controller->read();
    if (failure)
        std::rethrow_exception(failure);
}

void MacDictationScreenModel::recordShortcut()
{
    // While one recording runs the row offers only its cancel button: the host keeps one at a time.
    if (!loaded() || m_recording)
        return;
    runMacSettingsTask(this, recordNow(), QStringLiteral("recording a shortcut"));
}

QCoro::Task<> MacDictationScreenModel::recordNow()
{
    QPointer<MacDictationScreenModel> self(this);
    QPointer<HostChannel> shell = m_controller->shell();
    if (!shell)
        co_return;
    // The previous attempt's message goes before setMarks() signals, so the view does not show it
    // beside the new recording.
    m_shortcutError.clear();
    setMarks(m_switching, true, m_opening);
    QVariant answer;
    std::exception_ptr failure;
    try {
        QCoro::Task<QVariant> recording = shell->invoke(hp::shell_out::recordDictationShortcut, QVariant());
        // This waits for as long as the host takes to answer, and m_recording stays true all that
        // time.
        answer = co_await std::move(recording);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Only an answer is turned into a message; a failed call leaves the row without one and is
    // thrown on below.
    if (!failure)
        self->m_shortcutError = macShortcutMessage(answer, l10nForCurrentLocale());
    self->setMarks(self->m_switching, false, self->m_opening);
    // An accepted combination is stored by the host itself: the row shows it after this read.
    co_await self->m_controller->read();
    if (failure)
        std::rethrow_exception(failure);
}

void MacDictationScreenModel::cancelShortcut()
{
    // The recording mark is left alone here: recordNow() clears it once its own call to the host
    // ends.
    m_controller->send(hp::shell_out::cancelDictationShortcut, QVariant());
}

void MacDictationScreenModel::useDefaultShortcut()
{
    if (!loaded())
        return;
    m_shortcutError.clear();
    // No mark has changed; the signal makes the view drop the cleared message.
    emit marksChanged();
    // The value goes in the last argument as the host's name for the combination, not as the
    // symbol on screen. For a setting that is a text the flag is simply true; setHandsFree() does
    // the reverse and puts its value in the flag.
    m_controller->writeSoon(hp::setting::dictationShortcut, true, std::nullopt, hp::value::shortcutControlOptionSpace);
}

void MacDictationScreenModel::pickKey(const QString &key)
{
    if (loaded() && !key.isEmpty())
        m_controller->writeSoon(hp::setting::dictationKey, true, std::nullopt, key);
}

void MacDictationScreenModel::setHandsFree(bool on)
{
    if (loaded())
        m_controller->writeSoon(hp::setting::dictationHandsFree, on, std::nullopt, std::nullopt);
}

void MacDictationScreenModel::micAction()
{
    // Once access has been denied, macOS does not prompt again, so the user is taken to the
    // system's settings instead. Any other state asks the host, including the undetermined one
    // reported before the first answer.
    if (mic() == hp::value::micDenied)
        openPrivacy(hp::value::paneMicrophone);
    else
        runMacSettingsTask(this, requestMicNow(), QStringLiteral("asking for the microphone"));
}

QCoro::Task<> MacDictationScreenModel::requestMicNow()
{
    QPointer<MacDictationScreenModel> self(this);
    QPointer<HostChannel> shell = m_controller->shell();
    if (!shell)
        co_return;
    // The answer is not used: the read that follows shows what the user chose.
    QCoro::Task<QVariant> asking = shell->invoke(hp::shell_out::requestMic, QVariant());
    // If this throws, the read below is skipped; there is no mark to clear, so nothing needs
    // catching here.
    co_await std::move(asking);
    if (self)
        co_await self->m_controller->read();
}

void MacDictationScreenModel::openPrivacy(const QString &pane)
{
    runMacSettingsTask(this, openPrivacyNow(pane), QStringLiteral("opening ") + pane);
}

// The pane's name is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the first wait.
QCoro::Task<> MacDictationScreenModel::openPrivacyNow(QString pane)
{
    QPointer<MacDictationScreenModel> self(this);
    QPointer<HostChannel> shell = m_controller->shell();
    if (!shell)
        co_return;
    // The mark holds the pane's name, so the view can tell which button is waiting; an empty text
    // means none.
    setMarks(m_switching, m_recording, pane);
    QVariantMap argument;
    argument.insert(hp::key::pane, pane);
    std::exception_ptr failure;
    try {
        QCoro::Task<QVariant> opening = shell->invoke(hp::shell_out::openPrivacy, argument);
        co_await std::move(opening);
    } catch (...) {
        failure = std::current_exception();
    }
    // No re-read: coming back from the system's settings reads them again.
    if (self)
        self->setMarks(self->m_switching, self->m_recording, QString());
    if (failure)
        std::rethrow_exception(failure);
}

void MacDictationScreenModel::clashAction(int row, const QString &action, const QString &key)
{
    // The row counts in the order of clashRows(), which follows the clash list. The check covers a
    // press on a row that a newer, shorter list no longer has.
    if (!loaded() || row < 0 || row >= m_controller->settings()->clashes.size())
        return;
    if (action == QLatin1String("change")) {
        // Only the copy-only form has a combination to record; with a held key, "change" sends
        // nothing.
        if (copyOnly())
            recordShortcut();
        return;
    }
    // Choosing another key is an ordinary settings write, so it bypasses the clash call to the
    // host.
    if (action == QLatin1String("useKey")) {
        pickKey(key);
        return;
    }
    // Any other action name goes to the host unchanged and also labels the task.
    runMacSettingsTask(this, clashNow(row, action), action);
}

QCoro::Task<> MacDictationScreenModel::clashNow(int row, QString action)
{
    QPointer<MacDictationScreenModel> self(this);
    QPointer<HostChannel> shell = m_controller->shell();
    if (!shell)
        co_return;
    // Copied before the first wait, while the row checked in clashAction() still holds, so a later
    // read cannot change it under this call.
    const DictationClash clash = m_controller->settings()->clashes.at(row);
    QVariantMap argument;
    argument.insert(hp::key::action, action);
    argument.insert(hp::key::id, clash.id);
    // An absent app or bundle id is left out of the map instead of being sent empty.
    if (clash.app)
        argument.insert(hp::key::app, *clash.app);
    if (clash.bundleId)
        argument.insert(hp::key::bundleId, *clash.bundleId);
    QCoro::Task<QVariant> sending = shell->invoke(hp::shell_out::dictationClash, argument);
    co_await std::move(sending);
    if (self)
        co_await self->m_controller->read();
}

void MacDictationScreenModel::back()
{
    // m_scope is unset until attachTo() has run, and then there is no router to go back with.
    if (m_scope)
        m_scope->read(appRouterProvider).router().pop();
}

} // namespace corvella
