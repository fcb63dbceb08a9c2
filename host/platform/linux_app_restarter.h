#pragma once

#include "host/platform/app_restarter.h"
#include "host/platform/program_runner.h"

#include <QStringList>

namespace corvella {

class SingleInstance;

// Starts the program's own file again with the arguments it was started with. The single-instance listener
// closes first: the new start would otherwise hand itself over to this one, which is about to end.
class LinuxAppRestarter final : public AppRestarter
{
public:
    // Neither is owned. program and arguments: what to start (by default this process's own).
    LinuxAppRestarter(SingleInstance &instance, ProgramRunner &runner);
    LinuxAppRestarter(SingleInstance &instance, ProgramRunner &runner, QString program, QStringList arguments);

    bool restart() override;

private:
    SingleInstance &m_instance;
    ProgramRunner &m_runner;
    QString m_program;
    QStringList m_arguments;
};

} // namespace corvella
