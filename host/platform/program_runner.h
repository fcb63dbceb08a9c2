#pragma once

#include <QString>
#include <QStringList>

namespace corvella {

// Finds installed programs and starts them on their own, with an argument list (never through a shell).
class ProgramRunner
{
public:
    virtual ~ProgramRunner() = default;
    // The program's path on PATH; empty when it is not installed.
    virtual QString find(const QString &name) const;
    virtual bool startDetached(const QString &program, const QStringList &arguments);
};

} // namespace corvella
