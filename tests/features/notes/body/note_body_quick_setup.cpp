// The body card's views run against a backend address where nothing answers: the note's player and the
// title function are created but never reach a server.
#include "unreachable_app_environment.h"

#include <QCoreApplication>
#include <QTemporaryDir>

static void useUnreachableBackend()
{
    static QTemporaryDir dir;
    corvella::test::useUnreachableAppEnvironment(dir);
}
Q_COREAPP_STARTUP_FUNCTION(useUnreachableBackend)
