// The reminders views run against a backend address where nothing answers, signed out: the section's
// controller refuses every change, which the views answer with their toasts.
#include "unreachable_app_environment.h"

#include <QCoreApplication>
#include <QTemporaryDir>

static void useUnreachableRemindersBackend()
{
    static QTemporaryDir dir;
    corvella::test::useUnreachableAppEnvironment(dir);
}
Q_COREAPP_STARTUP_FUNCTION(useUnreachableRemindersBackend)
