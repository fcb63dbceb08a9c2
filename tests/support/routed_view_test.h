#pragma once

#include "core/providers/platform_providers.h"
#include "core/router/manual_auth_session_source.h"
#include "core/router/app_router.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"
#include "unreachable_app_environment.h"

#include <QTemporaryDir>

namespace corvella::test {

// Readies the app's scope for a Qt Quick test of routed pages: the app's folders and an unreachable backend
// in the test's folder (views read their defaults), and preferences in a file there.
inline void useRoutedViewTestScope(ProviderScope &scope, const QTemporaryDir &dir)
{
    useUnreachableAppEnvironment(dir);
    const QString file = dir.filePath(QStringLiteral("preferences.ini"));
    scope.overrideWith(preferencesProvider, [file](ProviderScope &) { return std::make_unique<Preferences>(file); });
}

// Lets the router see a signed-in session.
inline void signInForRouting(ProviderScope &scope)
{
    if (auto *session = dynamic_cast<ManualAuthSessionSource *>(&scope.read(authSessionSourceProvider)))
        session->setSignedIn(true);
}

} // namespace corvella::test
