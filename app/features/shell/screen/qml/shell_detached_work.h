#pragma once

#include <QCoroTask>
#include <QString>

namespace corvella {

// Starts work of the shell that nobody waits for; a failure is logged under the shell's tag as "<what> failed".
void detachShellWork(QCoro::Task<> work, const QString &what);

} // namespace corvella
