/*
 * Ties the host's shell channel to the signed-in user and supplies the quit prompt. A keeper waits
 * for the first screen, then follows the user: it makes a bridge when someone is signed in and the
 * host's end is open, and drops it otherwise. Notifiers read from the scope feed the bridge, and
 * its signals go back to the router, the command source and the quick-note counter. The quit
 * prompt works apart from the bridge: it calls a QML dialog from C++ and awaits the answer through
 * a small receiver object.
 */
#include "main/mac_shell_bridge_install.h"

#include "main/main_window_content.h"

#include "core/l10n/app_localizations.h"
#include "core/push/unread_count.h"
#include "core/recording_strip/recording_state.h"
#include "core/router/app_router.h"
#include "core/services/app_config_notifier.h"
#include "core/session/session_providers.h"
#include "core/side_pages/side_nav_layout.h"
#include "core/state/first_screen_shown.h"
#include "core/theme/theme_singleton.h"
#include "core/state/request_counter.h"
#include "domain/capture/recording_saved_note.h"
#include "domain/dictation/models/dictation_languages.h"
#include "domain/dictation/state/dictation_output_notifier.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "features/mac/bridge/mac_quit_steps.h"
#include "features/mac/bridge/mac_shell_bridge.h"
#include "features/mac/qml/mac_permission_guide.h"
#include "features/shell/commands/shell_command_source.h"
#include "features/shell/side_nav/side_nav_seams.h"
#include "host_channels/host_channels.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "router/navigator_key.h"
#include "router/router.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QJSEngine>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <memory>

namespace corvella {

namespace {

// Receives the answer of one prompt from the script side.
class QuitPromptAnswer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Invokable because the script function made in raisePrompt calls it by name; ask awaits the
    // signal it emits.
    Q_INVOKABLE void take(bool confirmed) { emit answered(confirmed); }

signals:
    void answered(bool confirmed);
};

// Asks the quit questions with the app's shared prompt in the engine's main window.
class WindowQuitSteps : public MacQuitSteps
{
public:
    WindowQuitSteps(ProviderScope &scope, QQmlEngine *engine)
        : MacQuitSteps(scope)
        , m_engine(engine)
    {
    }

    QCoro::Task<bool> ask(QVariantMap options) override
    {
        auto *receiver = new QuitPromptAnswer(this);
        // The receiver is a child of this object and can be deleted while the coroutine is
        // suspended, so it is touched after the wait only through this guard.
        QPointer<QuitPromptAnswer> guard(receiver);
        if (!raisePrompt(options, *receiver)) {
            // No window to ask in: finishing and saving is what loses nothing.
            logLine(QStringLiteral("MacShellBridge"), QStringLiteral("no window for the quit question"));
            receiver->deleteLater();
            co_return true;
        }
        // The wait yields no value when five minutes pass without an answer, and that counts as
        // false below, the same as a refusal. This differs from having no window, which gives
        // true.
        const std::optional<bool> confirmed = co_await qCoro(receiver, &QuitPromptAnswer::answered, std::chrono::minutes(5));
        if (guard)
            guard->deleteLater();
        co_return confirmed.value_or(false);
    }

private:
    // Shows the shared prompt; its answer reaches receiver. False when there is no window or prompt.
    bool raisePrompt(const QVariantMap &options, QuitPromptAnswer &receiver) const
    {
        auto *engine = qobject_cast<QQmlApplicationEngine *>(m_engine.data());
        QQuickItem *context = mainWindowContentOf(engine);
        // qmlTypeId gives -1 while the type is not registered, and asking for a singleton with
        // that id would be of no use.
        const int type = qmlTypeId("Corvella.Widgets", 1, 0, "ConfirmDialog");
        if (!context || type < 0)
            return false;
        QJSValue dialog = engine->singletonInstance<QJSValue>(type);
        QJSValue show = dialog.property(QStringLiteral("show"));
        if (!show.isCallable())
            return false;
        // The promise's then needs a script function, so this factory wraps the receiver in one.
        // Comparing with true makes every other result, undefined included, a false, so take gets
        // a real bool.
        const QJSValue makeRelay = engine->evaluate(
            QStringLiteral("(function (receiver) { return function (ok) { receiver.take(ok === true) } })"));
        // newQObject leaves ownership with C++ for an object that has a parent, as the receiver
        // has; the script engine's garbage collector will not delete it.
        const QJSValue relay = makeRelay.call(QJSValueList{engine->newQObject(&receiver)});
        QJSValue promise = show.callWithInstance(dialog, QJSValueList{engine->newQObject(context), engine->toScriptValue(options)});
        // A promise runs its handlers later, not inside then, so even a dialog that resolves at
        // once answers after ask has begun to wait for the signal.
        promise.property(QStringLiteral("then")).callWithInstance(promise, QJSValueList{relay});
        return true;
    }

    QPointer<QQmlEngine> m_engine;
};

// Makes the bridge when a user signs in with the host there, and drops it (its farewell) on sign-out.
class MacShellBridgeKeeper : public QObject
{
public:
    MacShellBridgeKeeper(ProviderScope &scope, QQmlEngine &engine, HostChannels &channels)
        : QObject(&scope)
        , m_scope(scope)
        , m_engine(&engine)
        , m_channels(channels)
    {
        // After the other parts are installed: the bridge's feeds read what they install. And after the first
        // screen has been drawn: the host's menus list the notes with their dates, formatted through ICU, whose
        // libraries and data would otherwise load before that frame, and nothing on it waits for the host.
        QTimer::singleShot(0, this, [this] {
            runWhenOpen(m_scope.read(firstScreenShownProvider), this, [this] {
                connect(&m_scope.read(currentUserProvider), &CurrentUserNotifier::userChanged, this,
                        &MacShellBridgeKeeper::follow);
                // The signal tells only of later changes; a user who signed in before the first
                // screen was shown is picked up by this call.
                follow();
            });
        });
    }

private:
    void follow()
    {
        const bool wanted = m_scope.read(currentUserProvider).signedIn() && m_channels.hostEndOpen(HostChannels::shell);
        if (!wanted) {
            // Destroying the bridge also ends the connections made in feed, since it is the sender
            // or the receiver of each.
            m_bridge.reset();
            return;
        }
        // A user change that leaves someone signed in keeps the running bridge, so feed does not
        // connect a second time.
        if (m_bridge)
            return;
        m_bridge = std::make_unique<MacShellBridge>(m_scope, m_channels.appEnd(HostChannels::shell));
        // Connected before start, with the path, the side bar state and the brightness already set
        // on the bridge. The dictation switch, the output tag and the unread count are sent by
        // hand after start, because their signals report only later changes.
        feed(*m_bridge);
        m_bridge->start();
        m_bridge->onDictationAllowed(m_scope.read(appConfigProvider).value().macDictationEnabled);
        sendOutputTag(*m_bridge);
        m_bridge->onUnreadCount(m_scope.read(unreadCountProvider).value());
    }

    void sendOutputTag(MacShellBridge &bridge)
    {
        const DictationOutput &output = m_scope.read(dictationOutputProvider).output();
        bridge.onDictationOutputTag(
            dictationOutputTag(l10nForCurrentLocale(), output.wireLanguage(), output.style(), std::nullopt));
    }

    // The lambdas capture the bridge by reference. That holds because the bridge is one end of
    // each connection, so none of them can run once it is destroyed; a new connection here needs
    // the same.
    void feed(MacShellBridge &bridge)
    {
        AppConfigNotifier &config = m_scope.read(appConfigProvider);
        connect(&config, &AppConfigNotifier::valueChanged, &bridge,
                [&bridge, &config] { bridge.onDictationAllowed(config.value().macDictationEnabled); });
        UnreadCount &unread = m_scope.read(unreadCountProvider);
        connect(&unread, &UnreadCount::changed, &bridge, [&bridge, &unread] { bridge.onUnreadCount(unread.value()); });
        connect(&m_scope.read(dictationOutputProvider), &DictationOutputNotifier::changed, &bridge,
                [this, &bridge] { sendOutputTag(bridge); });
        // Recording, transcription, saved-note and notes feeds send no first value from here; they
        // speak at their next signal.
        RecordingStateNotifier &recording = m_scope.read(recordingStateProvider);
        connect(&recording, &RecordingStateNotifier::stateChanged, &bridge,
                [&bridge, &recording] { bridge.onRecordingState(recording.state()); });
        TranscriptionNotifier &transcription = m_scope.read(transcriptionProvider);
        connect(&transcription, &TranscriptionNotifier::stateChanged, &bridge,
                [&bridge, &transcription] { bridge.onTranscriptionStep(transcription.state().step); });
        RecordingSavedNote &saved = m_scope.read(recordingSavedNoteProvider);
        connect(&saved, &RecordingSavedNote::published, &bridge, [&bridge, &saved] { bridge.onSavedNote(saved.noteId()); });
        NotesNotifier &notes = m_scope.read(notesProvider);
        // Loading and failed lists are not shown in the host's menu.
        connect(&notes, &NotesNotifier::stateChanged, &bridge, [&bridge, &notes] {
            if (!notes.isLoading() && notes.state().value)
                bridge.onNotes(notes.notes());
        });
        ShellCommandSource &commands = m_scope.read(shellCommandSourceProvider);
        connect(&bridge, &MacShellBridge::menuCommand, &commands, &ShellCommandSource::send);
        Router &router = m_scope.read(appRouterProvider).router();
        // Read once by hand, as locationChanged would leave the bridge without a path until the
        // next navigation; the side bar below is treated the same way.
        bridge.setCurrentPath(router.location());
        connect(&router, &Router::locationChanged, &bridge, [&bridge, &router] { bridge.setCurrentPath(router.location()); });
        connect(&bridge, &MacShellBridge::openRoute, &router, [&router](const QString &location) { router.push(location); });
        SideNavLayout &sidebar = m_scope.read(sideNavLayoutProvider);
        bridge.setSidebarCollapsed(sidebar.collapsed());
        connect(&sidebar, &SideNavLayout::collapsedChanged, &bridge,
                [&bridge, &sidebar] { bridge.setSidebarCollapsed(sidebar.collapsed()); });
        feedTheme(bridge);
        RequestCounter &quickNote = m_scope.read(quickNoteSheetRequestProvider);
        connect(&bridge, &MacShellBridge::quickNoteRequested, &quickNote, &RequestCounter::bump);
        connect(&bridge, &MacShellBridge::accessibilityGuideRequested, this, [this] { showAccessibilityGuide(); });
    }

    // Over the root navigator's view, which covers the window and outlives any one page.
    void showAccessibilityGuide()
    {
        auto *context = qobject_cast<QQuickItem *>(m_scope.read(appRouterProvider).rootNavigatorKey().view());
        // Not awaited: the guide runs on by itself while this returns at once, and nothing follows
        // from its end.
        QCoro::connect(MacPermissionGuide::showAccessibility(context), this, [] {});
    }

    // The look's brightness, as the root view set it on the engine's theme.
    void feedTheme(MacShellBridge &bridge)
    {
        // With the engine gone or the type unregistered the id is -1, the theme stays null and no
        // brightness is sent.
        const int type = m_engine ? qmlTypeId("Corvella.Theme", 1, 0, "AppTheme") : -1;
        ThemeSingleton *theme = type >= 0 ? m_engine->singletonInstance<ThemeSingleton *>(type) : nullptr;
        if (!theme)
            return;
        bridge.onDark(theme->dark());
        connect(theme, &ThemeSingleton::themeChanged, &bridge, [&bridge, theme] { bridge.onDark(theme->dark()); });
    }

    ProviderScope &m_scope;
    QPointer<QQmlEngine> m_engine;
    // Held by plain reference, so the channels must outlive the keeper, and with it the scope that
    // owns it.
    HostChannels &m_channels;
    std::unique_ptr<MacShellBridge> m_bridge;
};

} // namespace

void installMacShellBridge(ProviderScope &scope, QQmlEngine &engine, HostChannels &channels)
{
    // The factory captures a guarded pointer instead of the reference, so a use after the engine's
    // end finds null, not a dangling address.
    QPointer<QQmlEngine> guarded(&engine);
    scope.overrideWith(macQuitStepsProvider, [guarded](ProviderScope &owner) -> std::unique_ptr<MacQuitSteps> {
        return std::make_unique<WindowQuitSteps>(owner, guarded.data());
    });
    // No pointer is kept here: the constructor makes the keeper a child of the scope, which
    // deletes it.
    new MacShellBridgeKeeper(scope, engine, channels);
}

} // namespace corvella

#include "mac_shell_bridge_install.moc"
