// Keeps the app's data of the chat views' Qt Quick test in a folder of its own, with no backend to reach.
#include "unreachable_app_environment.h"

#include <QCoreApplication>

namespace {

void useOwnChatTestFolder()
{
    corvella::test::useUnreachableAppEnvironment(corvella::test::folderUntilExit());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(useOwnChatTestFolder)
