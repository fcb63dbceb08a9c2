#include "app_folders/app_folders.h"
#include "audio/media_backend.h"
#include "core/config/env.h"
#include "host/dictation/desktop_clash_source.h"
#include "host/dictation/dictation.h"
#include "host/dictation/dictation_overlay.h"
#include "host/dictation/mac_shell_dictation_shell.h"
#include "host/meeting/caf_files.h"
#include "host/meeting/meeting_audio.h"
#include "host/meeting/meeting_audio_shell_part.h"
#include "host/meeting/meeting_calls.h"
#include "host/meeting/meeting_shell_part.h"
#include "host/platform/atspi_accessible_tree.h"
#include "host/platform/floating_panel.h"
#include "host/platform/floating_views_engine.h"
#include "host/platform/linux_app_restarter.h"
#include "host/platform/linux_microphone_access.h"
#include "host/platform/linux_settings_pages.h"
#include "host/platform/host_audio_module.h"
#include "host/platform/unavailable_synthetic_paste.h"
#include "host/platform/xcb_global_hot_keys.h"
#include "host/platform/gsettings_system_shortcuts.h"
#include "host/platform/kde_system_shortcuts.h"
#include "host/platform/linux_desktop_facts.h"
#include "host/platform/module_input_devices.h"
#include "host/platform/module_ready_sound.h"
#include "host/platform/module_sound_server.h"
#include "host/platform/xdg_autostart_login_item.h"
#include "host/platform/xinput_key_watch.h"
#include "host/platform/xtest_synthetic_paste.h"
#include "host/shell/mac_shell.h"
#include "host/shell/main_menu.h"
#include "host/shell/mac_shell_settings.h"
#include "host/shell/quit_gate.h"
#include "host/shell/recording_bar.h"
#include "host/single_instance.h"
#include "host/tray/mac_shell_popover_shell.h"
#include "host/tray/tray_item.h"
#include "host/updates/host_updater.h"
#include "host/updates/host_updates_channel.h"
#include "host/window/main_window.h"
#include "host/window/window_channel.h"
#include "host_channels/host_channel_error.h"
#include "host_channels/host_channels.h"
#include "logging/log.h"
#include "main/app_entry.h"
#include "preferences/preferences.h"

#include <QGuiApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QStandardPaths>

namespace {

// The host's ends of the channels to the app library, open before the app starts so that its first calls
// find them. A channel the host does not serve yet answers every call as not implemented, which the app takes
// as "no host answers" and keeps its defaults for.
void openHostChannels()
{
    for (const QString &name : corvella::HostChannels::names()) {
        corvella::HostChannels::process().openHostEnd(name).setHandler([](QString method, QVariant) -> QCoro::Task<QVariant> {
            throw corvella::HostChannelError(corvella::HostChannelFailure::notImplemented, method);
            co_return QVariant();
        });
    }
}

// The host's own settings, apart from the app's.
QString hostPreferencesFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QStringLiteral("Corvella/host.ini"));
}

// The app's private temporary folder, where the app names the meeting captures; none when it is not safe.
QString privateTemporaryFolder()
{
    try {
        return corvella::AppFolders::standard().temporaryFolder();
    } catch (const std::exception &failure) {
        corvella::logLine(QStringLiteral("MeetingAudio"),
                          QStringLiteral("no private folder, so nothing is captured: ") + QString::fromUtf8(failure.what()));
        return QString();
    }
}

// Ctrl+V sent to other programs, where the desktop lets a program send keys.
std::unique_ptr<corvella::SyntheticPaste> desktopPaste()
{
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return std::make_unique<corvella::XTestSyntheticPaste>(x11->connection());
    corvella::logLine(QStringLiteral("Dictation"), QStringLiteral("no way to send keys on this desktop: text is copied"));
    return std::make_unique<corvella::UnavailableSyntheticPaste>();
}

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

qint64 monotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

void describeTheApplication()
{
    QGuiApplication::setOrganizationName(QStringLiteral("Corvella"));
    QGuiApplication::setApplicationName(QStringLiteral("Corvella"));
    // The desktop entry is installed under the bundle identifier; this lets the launcher match the window.
    QGuiApplication::setDesktopFileName(corvella::Env::bundleId());
    // Closing the window only hides it; the process ends through the shell's quit question.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

// The window's menu bar and the tray item, made as parts of the shell; the shell owns them.
struct HostViews
{
    corvella::MainMenu *menu;
    corvella::TrayItem *tray;
};

HostViews addHostViews(corvella::ShellParts &parts, corvella::HostUpdater &updater,
                        corvella::FloatingViewsEngine &floatingViews)
{
    std::function<void()> checkForUpdates;
    if (updater.running())
        checkForUpdates = [&updater] { updater.update(); };
    auto menu = std::make_unique<corvella::MainMenu>(QGuiApplication::applicationName(), checkForUpdates);
    auto tray = std::make_unique<corvella::TrayItem>(floatingViews);
    const HostViews views{menu.get(), tray.get()};
    parts.menus = std::move(menu);
    parts.tray = std::move(tray);
    return views;
}

// Once the shell exists: the menu built for its first state, the panel over its fields.
void bindHostViews(const HostViews &views, corvella::MacShell &shell, corvella::PopoverShell &popover)
{
    views.menu->bind(shell);
    views.menu->install();
    views.tray->bind(shell, popover);
}

// This program among the running ones, by the name the kernel gives its process.
QString ownProcessName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15);
}

// What the host's settings and the key clash check read of this desktop: its own shortcuts (GNOME's and KDE's),
// the running programs, opening at login and the sound inputs; and the clash check itself, which dictation asks.
struct SettingsDesktop
{
    SettingsDesktop(corvella::Dictation &dictation, corvella::DictationShell &shell, corvella::GlobalHotKeys &hotKeys,
                    corvella::SettingsPages &pages, corvella::ProgramRunner &runner, corvella::Preferences &preferences)
        : clashes(dictation, shell, {facts, hotKeys, pages, runner, preferences, ownProcessName()})
    {
        dictation.setClashSource(&clashes);
    }

    corvella::GSettingsSystemShortcuts gnomeShortcuts;
    corvella::KdeSystemShortcuts kdeShortcuts;
    corvella::LinuxDesktopFacts facts{{&gnomeShortcuts, &kdeShortcuts}};
    // Opening at login starts this very program.
    corvella::XdgAutostartLoginItem loginItem{corvella::XdgAutostartLoginItem::userFolder(), corvella::Env::bundleId(),
                                              QCoreApplication::applicationFilePath()};
    corvella::ModuleInputDevices inputDevices{corvella::HostAudioModule::process()};
    corvella::DesktopClashSource clashes;
};

// The shell's part that answers the settings panes, handed to the parts; bound once the shell exists.
corvella::MacShellSettings &addSettingsPart(corvella::ShellParts &parts, SettingsDesktop &desktop,
                                            corvella::MicrophoneAccess &microphone, corvella::SyntheticPaste &paste)
{
    auto part = std::make_unique<corvella::MacShellSettings>(desktop.loginItem, microphone, desktop.inputDevices, paste);
    corvella::MacShellSettings &settings = *part;
    parts.settings = std::move(part);
    return settings;
}

// The overlay shows the host's texts in the app's language.
void keepOverlayLabels(corvella::DictationOverlay &overlay, const corvella::MacShell &shell)
{
    overlay.setLabels(shell.labels());
    QObject::connect(&shell, &corvella::MacShell::labelsChanged, &overlay,
                     [&overlay, &shell] { overlay.setLabels(shell.labels()); });
}

// The app's start-up in its engine. The menu bar goes on the window as it is first shown; compiled beside the
// root view (once the app has readied the engine), it is ready by then.
void startTheApp(QQmlApplicationEngine &engine, corvella::MainMenu &menu)
{
    corvella::appMain(engine);
    menu.compileAhead(engine);
}

} // namespace

int main(int argc, char **argv)
{
    using namespace corvella;
    QGuiApplication application(argc, argv);
    describeTheApplication();
    // One app per user: a later start (a link clicked, a file opened with the app) hands over to it and ends.
    SingleInstance instance;
    if (instance.handOff(SingleInstance::messageFor(QCoreApplication::arguments())))
        return 0;
    instance.listen();
    FloatingPanel::logDesktopLimits();

    Preferences preferences(hostPreferencesFile());
    LinuxMicrophoneAccess microphone;
    ProgramRunner runner;
    LinuxSettingsPages settingsPages(runner);
    LinuxAppRestarter restarter(instance, runner);
    ModuleSoundServer soundServer(HostAudioModule::process());
    CafFiles cafFiles;
    MeetingAudio meetingAudio(soundServer, cafFiles, preferences, privateTemporaryFolder(), &monotonicMs);
    // Before the shell's parts, whose floating views it makes, so that it outlives them.
    FloatingViewsEngine floatingViews;
    ShellParts parts;
    MacShellDictationShell dictationShell;
    AtspiAccessibleTree accessibleTree;
    const std::unique_ptr<SyntheticPaste> paste = desktopPaste();
    XInputKeyWatch keyWatch(x11Connection());
    XcbGlobalHotKeys hotKeys(x11Connection());
    // The held key where the X server shows raw keys; the shortcut elsewhere, or when asked for (tests).
    const bool shortcutMode = !x11Connection() || qEnvironmentVariable("CORVELLA_DICTATION_MODE") == QLatin1String("shortcut");
    ModuleReadySound readySound(HostAudioModule::process());
    const DictationDesktop dictationDesktop{accessibleTree, *paste, settingsPages, keyWatch, hotKeys,
                                            QGuiApplication::clipboard(), shortcutMode, &readySound};
    auto dictation = std::make_unique<Dictation>(
        dictationShell, dictationDesktop,
        [] { return makeMicrophoneCaptureAt(PcmFormat{DictationRecorder::kRate, 1}); }, &monotonicMs);
    SettingsDesktop desktop(*dictation, dictationShell, hotKeys, settingsPages, runner, preferences);
    Dictation &dictationController = *dictation;
    parts.dictation = std::move(dictation);
    HostUpdater updater;
    const HostViews views = addHostViews(parts, updater, floatingViews);
    MacShellSettings &shellSettings = addSettingsPart(parts, desktop, microphone, *paste);
    auto meetingAudioPart = std::make_unique<MeetingAudioShellPart>(meetingAudio, settingsPages);
    MeetingAudioShellPart &meetingAudioShell = *meetingAudioPart;
    parts.meetingAudio = std::move(meetingAudioPart);
    MeetingCalls meetingCalls(soundServer, preferences, floatingViews);
    std::unique_ptr<MeetingShellPart> meetingPart = meetingCalls.makeShellPart();
    MeetingShellPart &meetingShell = *meetingPart;
    parts.meeting = std::move(meetingPart);
    MacShell shell(ShellServices{preferences, microphone, settingsPages, restarter}, std::move(parts));
    meetingAudioShell.bind(shell);
    meetingShell.bind(shell);
    dictationShell.bind(shell);
    MacShellPopoverShell popoverShell(shell, &dictationController);
    bindHostViews(views, shell, popoverShell);
    shellSettings.bind(shell);
    shell.parts().bar = std::make_unique<RecordingBar>(hotKeys, preferences, shell, floatingViews);
    QuitGate quitGate(shell);
    MainWindow mainWindow(shell, preferences);

    openHostChannels();
    HostChannels &channels = HostChannels::process();
    shell.attach(channels);
    meetingAudio.registerOn(channels.openHostEnd(HostChannels::audio));
    HostUpdatesChannel updates(channels.openHostEnd(HostChannels::updates), updater);
    WindowChannel windowChannel(channels.openHostEnd(HostChannels::window));
    QObject::connect(&mainWindow, &MainWindow::adopted, &windowChannel, &WindowChannel::watch);
    QObject::connect(&mainWindow, &MainWindow::adopted, views.menu, &MainMenu::attachTo);

    QQmlApplicationEngine engine;
    // Made by the app's engine, so that the overlay follows the app's reduced-motion setting.
    DictationOverlay dictationOverlay(engine, dictationController, dictationShell);
    keepOverlayLabels(dictationOverlay, shell);
    // A later start is the desktop's way of asking for the window again.
    QObject::connect(&instance, &SingleInstance::received, &engine, [&engine, &shell](const QString &message) {
        shell.showWindow();
        receiveHandOver(engine, message);
    });
    startTheApp(engine, *views.menu);
    return application.exec();
}
