/*
 * Passes both calls on to Qt; startDetached() reports only whether the program was started, not
 * how it ended.
 */
#include "host/platform/program_runner.h"

#include <QProcess>
#include <QStandardPaths>

namespace corvella {

QString ProgramRunner::find(const QString &name) const
{
    return QStandardPaths::findExecutable(name);
}

bool ProgramRunner::startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace corvella
