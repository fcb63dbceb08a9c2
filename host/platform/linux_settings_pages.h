#pragma once

#include "host/platform/program_runner.h"
#include "host/platform/settings_pages.h"

#include <QList>

namespace corvella {

// Opens a page with the first installed settings program of a fixed table (GNOME's, then KDE's, then the
// sound mixer for the sound pages). Nothing of what the app sends ever becomes part of a command: a pane name
// only chooses a row. Where no program is installed nothing opens and a log line says so.
class LinuxSettingsPages final : public SettingsPages
{
public:
    struct Command
    {
        QString program;
        QStringList arguments;
    };

    // The runner is not owned.
    explicit LinuxSettingsPages(ProgramRunner &runner);

    bool open(SettingsPage page) override;

    // The programs tried for the page, in order.
    static QList<Command> commandsFor(SettingsPage page);

private:
    ProgramRunner &m_runner;
};

} // namespace corvella
