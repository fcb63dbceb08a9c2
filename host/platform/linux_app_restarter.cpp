#include "host/platform/linux_app_restarter.h"

#include "logging/log.h"
#include "host/single_instance.h"

#include <QCoreApplication>

namespace corvella {

namespace {

QStringList argumentsAfterProgram()
{
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments;
}

} // namespace

LinuxAppRestarter::LinuxAppRestarter(SingleInstance &instance, ProgramRunner &runner)
    : LinuxAppRestarter(instance, runner, QCoreApplication::applicationFilePath(), argumentsAfterProgram())
{
}

LinuxAppRestarter::LinuxAppRestarter(SingleInstance &instance, ProgramRunner &runner, QString program,
                                     QStringList arguments)
    : m_instance(instance)
    , m_runner(runner)
    , m_program(std::move(program))
    , m_arguments(std::move(arguments))
{
}

bool LinuxAppRestarter::restart()
{
    m_instance.stopListening();
    const bool started = m_runner.startDetached(m_program, m_arguments);
    if (!started)
        logLine(QStringLiteral("MacShell"), QStringLiteral("the app could not be started again"));
    return started;
}

} // namespace corvella
