#include "host/platform/linux_settings_pages.h"

#include "logging/log.h"

namespace corvella {

namespace {

const QString gnome = QStringLiteral("gnome-control-center");
const QString kde = QStringLiteral("systemsettings");

// GNOME's panel and KDE's module of each page. This desktop has no privacy page for reading input or for
// recording the screen: typing and listening to keys need the accessibility page, and recording the
// computer's own sound is a matter of its sound settings.
QString gnomePanel(SettingsPage page)
{
    switch (page) {
    case SettingsPage::microphone:
        return QStringLiteral("microphone");
    case SettingsPage::inputMonitoring:
    case SettingsPage::accessibility:
        return QStringLiteral("universal-access");
    case SettingsPage::keyboard:
        return QStringLiteral("keyboard");
    case SettingsPage::screenCapture:
    case SettingsPage::sound:
        return QStringLiteral("sound");
    }
    return QStringLiteral("sound");
}

QString kdeModule(SettingsPage page)
{
    switch (page) {
    case SettingsPage::inputMonitoring:
    case SettingsPage::accessibility:
        return QStringLiteral("kcm_access");
    case SettingsPage::keyboard:
        return QStringLiteral("kcm_keyboard");
    case SettingsPage::microphone:
    case SettingsPage::screenCapture:
    case SettingsPage::sound:
        return QStringLiteral("kcm_pulseaudio");
    }
    return QStringLiteral("kcm_pulseaudio");
}

bool isSoundPage(SettingsPage page)
{
    return page == SettingsPage::microphone || page == SettingsPage::screenCapture || page == SettingsPage::sound;
}

} // namespace

LinuxSettingsPages::LinuxSettingsPages(ProgramRunner &runner)
    : m_runner(runner)
{
}

QList<LinuxSettingsPages::Command> LinuxSettingsPages::commandsFor(SettingsPage page)
{
    QList<Command> commands{{gnome, {gnomePanel(page)}}, {kde, {kdeModule(page)}}};
    if (isSoundPage(page))
        commands.append({QStringLiteral("pavucontrol"), {page == SettingsPage::microphone ? QStringLiteral("--tab=4")
                                                                                         : QStringLiteral("--tab=3")}});
    return commands;
}

bool LinuxSettingsPages::open(SettingsPage page)
{
    for (const Command &command : commandsFor(page)) {
        const QString program = m_runner.find(command.program);
        if (program.isEmpty())
            continue;
        if (m_runner.startDetached(program, command.arguments))
            return true;
        logLine(QStringLiteral("MacShell"), QStringLiteral("%1 did not start").arg(command.program));
    }
    logLine(QStringLiteral("MacShell"), QStringLiteral("no settings program is installed: nothing opens"));
    return false;
}

} // namespace corvella
