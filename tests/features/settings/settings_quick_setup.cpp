// The settings pages' views run against a backend address where nothing answers, signed out: the pages make
// their stores and update check, which never reach a server.
#include "unreachable_app_environment.h"

#include <QCoreApplication>
#include <QTemporaryDir>

static void useUnreachableSettingsBackend()
{
    static QTemporaryDir dir;
    corvella::test::useUnreachableAppEnvironment(dir);
}
Q_COREAPP_STARTUP_FUNCTION(useUnreachableSettingsBackend)
